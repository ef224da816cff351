// Fills and single pixels, all within the clip rectangle, and reading a bitmap
// back as 0x00RRGGBB. Colours are raw pixel values of the bitmap's depth.
#include "backend.h"
#include "gfx.h"
#include "pixel_formats.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// A block of pixels written whole, which the compiler makes vector stores of.
constexpr int FILL_BLOCK = 8;

void fill_row_32(uint32_t *row, int w, uint32_t color)
{
    uint32_t block[FILL_BLOCK];
    std::fill(std::begin(block), std::end(block), color);
    int x = 0;
    for (; x + FILL_BLOCK <= w; x += FILL_BLOCK)
        std::memcpy(row + x, block, sizeof block);
    std::fill(row + x, row + w, color);
}

// Fills columns x1..x2-1 of rows y1..y2-1, cut to the clip rectangle. SDL
// fills with stores that bypass the cache, which would push a bitmap out of it
// just before the show draws on it, so 32-bit bitmaps are filled here: the
// first row, then copies of it (the library's copy is the fastest store loop).
void fill(BITMAP *bmp, int x1, int y1, int x2, int y2, int color)
{
    x1 = std::max(x1, bmp->cl), y1 = std::max(y1, bmp->ct);
    x2 = std::min(x2, bmp->cr), y2 = std::min(y2, bmp->cb);
    if (x1 >= x2 || y1 >= y2)
        return;
    if (bmp->depth == 32) {
        uint32_t *first = row32(bmp, y1) + x1;
        fill_row_32(first, x2 - x1, uint32_t(color));
        for (int y = y1 + 1; y < y2; y++)
            std::memcpy(row32(bmp, y) + x1, first, size_t(x2 - x1) * sizeof *first);
        return;
    }
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SDL_FillRect(static_cast<SDL_Surface *>(bmp->impl), &r, uint32_t(color));
}

}  // namespace

void clear_to_color(BITMAP *bmp, int color)
{
    fill(bmp, 0, 0, bmp->w, bmp->h, color);
    if (bmp == screen)
        backend().present();
}

void clear(BITMAP *bmp) { clear_to_color(bmp, 0); }

void hline(BITMAP *bmp, int x1, int y, int x2, int color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    x1 = std::max(x1, bmp->cl), x2 = std::min(x2, bmp->cr - 1);
    if (y < bmp->ct || y >= bmp->cb || x1 > x2)
        return;
    fill(bmp, x1, y, x2 + 1, y + 1, color);
}

void putpixel(BITMAP *bmp, int x, int y, int color)
{
    if (x < bmp->cl || x >= bmp->cr || y < bmp->ct || y >= bmp->cb)
        return;
    write_pixel(bmp->depth, bmp->line[y] + x * bytes_per_pixel(bmp->depth), uint32_t(color));
}

// A 32-bit bitmap may hold raw values with the top byte set (colours drawn
// from rand()); only the three channels are the colour. Whole blocks of
// pixels are masked through a local block, which the compiler makes vector
// loads and stores of (the rows may not overlap it).
void row_to_rgb32_32(const uint32_t *src, uint32_t *dst, int w)
{
    uint32_t block[FILL_BLOCK];
    int x = 0;
    for (; x + FILL_BLOCK <= w; x += FILL_BLOCK) {
        for (int k = 0; k < FILL_BLOCK; k++)
            block[k] = src[x + k] & 0xFFFFFF;
        std::memcpy(dst + x, block, sizeof block);
    }
    for (; x < w; x++)
        dst[x] = src[x] & 0xFFFFFF;
}

void bitmap_band_to_rgb32(const BITMAP *bmp, int first, int count, unsigned char *dst, int dst_pitch)
{
    const int w = bmp->w;
    if (bmp->depth != 32) {
        convert_pixels(bmp->depth, bmp->line[first], bitmap_pitch(bmp), 32, dst, dst_pitch, w, count);
        return;
    }
    for (int y = 0; y < count; y++)
        row_to_rgb32_32(row32(bmp, first + y), reinterpret_cast<uint32_t *>(dst + size_t(y) * dst_pitch), w);
}

void bitmap_rows_to_rgb32(const BITMAP *bmp, unsigned char *dst, int dst_pitch)
{
    bitmap_band_to_rgb32(bmp, 0, bmp->h, dst, dst_pitch);
}

void bitmap_to_rgb32(const BITMAP *bmp, uint32_t *dst)
{
    bitmap_rows_to_rgb32(bmp, reinterpret_cast<unsigned char *>(dst), bmp->w * 4);
}
