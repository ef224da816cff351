// Pixel conversion between depths always passes through 0x00RRGGBB. Going
// down from 32 bits keeps the top bits of each channel: SDL does the work for
// 24 bits, 15 and 16 bits are packed here in vectorised blocks (some twice as
// fast as SDL's); 8 bits take the nearest VGA default entry. Going up to 32
// bits is written here: SDL's widening of 6-bit green is not exact (63 reads
// as 0xFE) and it sets the unused top byte.
#include "pixel_formats.h"
#include "vga_palette.h"

#include <SDL.h>

#include <bit>
#include <cstring>
#include <vector>

static_assert(std::endian::native == std::endian::little, "24-bit pixels are read as little-endian words");

uint32_t read_pixel(int depth, const unsigned char *p)
{
    switch (depth) {
    case 8:
        return p[0];
    case 15:
    case 16: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 24:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

void write_pixel(int depth, unsigned char *p, uint32_t value)
{
    switch (depth) {
    case 8:
        p[0] = uint8_t(value);
        break;
    case 15:
    case 16: {
        uint16_t v = uint16_t(value);
        std::memcpy(p, &v, 2);
        break;
    }
    case 24:
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    default:
        std::memcpy(p, &value, 4);
        break;
    }
}

namespace {

// A channel of `bits` bits widened to 8 by repeating its top bits.
uint32_t widen(uint32_t v, int bits) { return (v << (8 - bits) | v >> (2 * bits - 8)) & 0xFF; }

uint32_t to_rgb32(int depth, uint32_t raw)
{
    switch (depth) {
    case 15:
        return widen(raw >> 10 & 31, 5) << 16 | widen(raw >> 5 & 31, 5) << 8 | widen(raw & 31, 5);
    case 16:
        return widen(raw >> 11 & 31, 5) << 16 | widen(raw >> 5 & 63, 6) << 8 | widen(raw & 31, 5);
    default:
        return raw & 0xFFFFFF;
    }
}

// One loop per depth, so that the reading and widening of each pixel are
// compiled for that depth alone. Whole blocks of pixels go through local
// arrays, which the compiler makes vector loads, shifts and stores of.
constexpr int BLOCK = 8;

template <int DEPTH, int BYTES>
void row_of_depth_to_rgb32(const unsigned char *src, uint32_t *dst, int w)
{
    int x = 0;
    for (; x + BLOCK <= w; x += BLOCK) {
        unsigned char in[BLOCK * BYTES];
        uint32_t out[BLOCK];
        std::memcpy(in, src + x * BYTES, sizeof in);
        for (int k = 0; k < BLOCK; k++)
            out[k] = to_rgb32(DEPTH, read_pixel(DEPTH, in + k * BYTES));
        std::memcpy(dst + x, out, sizeof out);
    }
    for (; x < w; x++)
        dst[x] = to_rgb32(DEPTH, read_pixel(DEPTH, src + x * BYTES));
}

// 24 bits: four pixels are three little-endian words, cut apart by shifts
// (faster than the bytes read one by one, block or not).
template <>
void row_of_depth_to_rgb32<24, 3>(const unsigned char *src, uint32_t *dst, int w)
{
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        uint32_t word[3];
        std::memcpy(word, src + x * 3, sizeof word);
        dst[x] = word[0] & 0xFFFFFF;
        dst[x + 1] = (word[0] >> 24 | word[1] << 8) & 0xFFFFFF;
        dst[x + 2] = (word[1] >> 16 | word[2] << 16) & 0xFFFFFF;
        dst[x + 3] = word[2] >> 8;
    }
    for (; x < w; x++)
        dst[x] = read_pixel(24, src + x * 3);
}

void row_to_rgb32(int depth, const unsigned char *src, uint32_t *dst, int w)
{
    switch (depth) {
    case 8:
        return vga_entries_to_rgb32(src, dst, w);  // one look-up a pixel, without a call
    case 15:
        return row_of_depth_to_rgb32<15, 2>(src, dst, w);
    case 16:
        return row_of_depth_to_rgb32<16, 2>(src, dst, w);
    case 24:
        return row_of_depth_to_rgb32<24, 3>(src, dst, w);
    default:
        return row_of_depth_to_rgb32<32, 4>(src, dst, w);
    }
}

// 0x00RRGGBB as 15 (0RRRRRGG GGGBBBBB) or 16 bits (RRRRRGGG GGGBBBBB).
template <int DEPTH>
uint16_t rgb32_to_packed(uint32_t c)
{
    if constexpr (DEPTH == 15)
        return uint16_t((c >> 9 & 0x7C00) | (c >> 6 & 0x03E0) | (c >> 3 & 0x001F));
    else
        return uint16_t((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
}

template <int DEPTH>
void row_rgb32_to_packed(const unsigned char *src, unsigned char *dst, int w)
{
    int x = 0;
    for (; x + BLOCK <= w; x += BLOCK) {
        uint32_t in[BLOCK];
        uint16_t out[BLOCK];
        std::memcpy(in, src + x * 4, sizeof in);
        for (int k = 0; k < BLOCK; k++)
            out[k] = rgb32_to_packed<DEPTH>(in[k]);
        std::memcpy(dst + x * 2, out, sizeof out);
    }
    for (; x < w; x++)
        write_pixel(DEPTH, dst + x * 2, rgb32_to_packed<DEPTH>(read_pixel(32, src + x * 4)));
}

void rgb32_to_depth(const unsigned char *src, int src_pitch, int depth, unsigned char *dst, int dst_pitch, int w, int h)
{
    if (depth == 15 || depth == 16) {
        auto row = depth == 15 ? row_rgb32_to_packed<15> : row_rgb32_to_packed<16>;
        for (int y = 0; y < h; y++)
            row(src + y * src_pitch, dst + y * dst_pitch, w);
        return;
    }
    if (depth == 8) {
        for (int y = 0; y < h; y++) {
            auto *s = reinterpret_cast<const uint32_t *>(src + y * src_pitch);
            for (int x = 0; x < w; x++)
                dst[y * dst_pitch + x] = vga_nearest_entry(s[x]);
        }
        return;
    }
    SDL_ConvertPixels(w, h, sdl_format_of_depth(32), src, src_pitch, sdl_format_of_depth(depth), dst, dst_pitch);
}

}  // namespace

// Rows are moved with memmove so that a blit within one bitmap is safe as long
// as the caller walks the rows in the right order (a negative pitch walks up).
void convert_pixels(int src_depth, const unsigned char *src, int src_pitch, int dst_depth, unsigned char *dst,
                    int dst_pitch, int w, int h)
{
    if (src_depth == dst_depth) {
        for (int y = 0; y < h; y++)
            std::memmove(dst + y * dst_pitch, src + y * src_pitch, size_t(w) * bytes_per_pixel(src_depth));
    } else if (src_depth == 32) {
        rgb32_to_depth(src, src_pitch, dst_depth, dst, dst_pitch, w, h);
    } else if (dst_depth == 32) {
        for (int y = 0; y < h; y++)
            row_to_rgb32(src_depth, src + y * src_pitch, reinterpret_cast<uint32_t *>(dst + y * dst_pitch), w);
    } else {
        std::vector<uint32_t> row(w);
        for (int y = 0; y < h; y++) {
            row_to_rgb32(src_depth, src + y * src_pitch, row.data(), w);
            rgb32_to_depth(reinterpret_cast<const unsigned char *>(row.data()), w * 4, dst_depth, dst + y * dst_pitch,
                           dst_pitch, w, 1);
        }
    }
}
