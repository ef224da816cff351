// load_pcx: 8-bit palettised and 24-bit PCX files become 32-bit bitmaps. The
// layout and the run-length data are checked here (only those two kinds, sane
// dimensions, whole pixel data, the palette where they end); SDL_image decodes
// them. A palettised file's palette goes into `pal` as 0..63 values.
#include "pcx.h"
#include "gfx.h"
#include "pixel_formats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <string>

#include "media_file.h"

namespace {

constexpr size_t HEADER_SIZE = 128;
constexpr unsigned char PCX_MAGIC = 0x0A;
constexpr int64_t MAX_PIXELS = 4096 * 4096;
constexpr size_t PALETTE_SECTION = 1 + 768;  // marker byte 12, then 256 RGB triplets
constexpr unsigned char PALETTE_MARKER = 12;
constexpr unsigned char RUN_FLAGS = 0xC0, RUN_LENGTH = 0x3F;

int le16(const unsigned char *p) { return p[0] | p[1] << 8; }

struct pcx_layout {
    int64_t w = 0, h = 0, planes = 0, bytes_per_line = 0;
    size_t data_bytes() const { return size_t(bytes_per_line * planes * h); }
    // A run-length byte and its value for every byte at worst, and the palette.
    size_t largest_file() const { return HEADER_SIZE + 2 * data_bytes() + (planes == 1 ? PALETTE_SECTION : 0); }
};

// Only 8-bit palettised and 24-bit files, of sane dimensions: "" when the
// header is one of those, else why not.
std::string header_fault(const unsigned char *h, size_t size, pcx_layout &l)
{
    if (size < HEADER_SIZE || h[0] != PCX_MAGIC)
        return "it is not a PCX picture";
    l.planes = h[65];
    if (h[3] != 8 || (l.planes != 1 && l.planes != 3))
        return "it has " + std::to_string(h[3]) + " bits in " + std::to_string(l.planes) +
               " planes, not 8 bits in 1 or 3";
    l.w = int64_t(le16(h + 8)) - le16(h + 4) + 1;
    l.h = int64_t(le16(h + 10)) - le16(h + 6) + 1;
    if (l.w <= 0 || l.h <= 0 || l.w * l.h > MAX_PIXELS)
        return "its size " + std::to_string(l.w) + "x" + std::to_string(l.h) + " is not one of 1 to " +
               std::to_string(MAX_PIXELS) + " pixels";
    // SDL_image keeps the bytes per line in a signed 16-bit field, and decodes
    // every byte of every line: padding far beyond the width would make a
    // tiny file take minutes, so the lines may hold no more than the largest
    // picture's pixels.
    l.bytes_per_line = le16(h + 66);
    if (l.bytes_per_line < l.w || l.bytes_per_line > INT16_MAX || l.bytes_per_line * l.planes * l.h > 3 * MAX_PIXELS)
        return "its lines of " + std::to_string(l.bytes_per_line) + " bytes do not fit its width " +
               std::to_string(l.w);
    return "";
}

// The pixel data decoded as SDL_image decodes them, one stream of runs over
// all lines: "" when they are whole, with the palette of a palettised picture
// just after them and ending the file, else what is wrong.
std::string data_fault(const unsigned char *bytes, size_t size, const pcx_layout &l)
{
    const size_t need = l.data_bytes();
    size_t at = HEADER_SIZE, decoded = 0;
    while (decoded < need) {
        if (at >= size || ((bytes[at] & RUN_FLAGS) == RUN_FLAGS && at + 1 >= size))
            return "its pixel data end after " + std::to_string(decoded) + " of their " + std::to_string(need) +
                   " bytes";
        if ((bytes[at] & RUN_FLAGS) != RUN_FLAGS) {
            decoded++;
            at++;
            continue;
        }
        if ((bytes[at] & RUN_LENGTH) == 0)
            return "a run of length 0 at byte " + std::to_string(at);
        decoded += bytes[at] & RUN_LENGTH;
        at += 2;
    }
    if (l.planes == 1 && (size - at != PALETTE_SECTION || bytes[at] != PALETTE_MARKER))
        return "its palette is not where its pixel data end (byte " + std::to_string(at) + " of " +
               std::to_string(size) + ")";
    return "";
}

std::string picture_fault(const unsigned char *bytes, size_t size)
{
    pcx_layout layout;
    std::string fault = header_fault(bytes, size, layout);
    return fault.empty() ? data_fault(bytes, size, layout) : fault;
}

void copy_palette(const SDL_Palette *p, RGB *pal)
{
    for (int i = 0; i < p->ncolors && i < 256; i++)
        pal[i] = {uint8_t(p->colors[i].r >> 2), uint8_t(p->colors[i].g >> 2), uint8_t(p->colors[i].b >> 2), 0};
}

BITMAP *to_bitmap(SDL_Surface *decoded)
{
    BITMAP *bmp = create_bitmap_ex(32, decoded->w, decoded->h);
    if (!bmp)
        return nullptr;
    SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded, nullptr, static_cast<SDL_Surface *>(bmp->impl), nullptr) != 0) {
        destroy_bitmap(bmp);
        return nullptr;
    }
    return bmp;
}

// SDL_image's decoding of a file already checked (SDL reads sizes as int).
BITMAP *decode(const void *data, size_t size, RGB *pal)
{
    if (size > INT_MAX)
        return nullptr;
    SDL_RWops *rw = SDL_RWFromConstMem(data, int(size));
    if (!rw)
        return nullptr;
    SDL_Surface *decoded = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    if (!decoded)
        return nullptr;
    BITMAP *bmp = to_bitmap(decoded);
    if (bmp && pal && decoded->format->palette)
        copy_palette(decoded->format->palette, pal);
    SDL_FreeSurface(decoded);
    return bmp;
}

}  // namespace

BITMAP *load_pcx_memory(const void *data, size_t size, RGB *pal)
{
    if (!picture_fault(static_cast<const unsigned char *>(data), size).empty())
        return nullptr;
    return decode(data, size, pal);
}

BITMAP *load_pcx_file(const char *filename, RGB *pal, std::string &fault)
{
    fault.clear();
    std::string bytes;
    if (read_file_part(filename, 0, HEADER_SIZE, bytes) != file_read::ok)
        return nullptr;
    pcx_layout layout;
    const auto *header = reinterpret_cast<const unsigned char *>(bytes.data());
    fault = header_fault(header, bytes.size(), layout);
    if (!fault.empty())
        return nullptr;
    file_read read = read_whole_file(filename, layout.largest_file(), bytes);
    if (read == file_read::too_large)
        fault = "it is larger than the " + std::to_string(layout.largest_file()) + " bytes a picture of " +
                std::to_string(layout.w) + "x" + std::to_string(layout.h) + " can take";
    if (read != file_read::ok)
        return nullptr;
    fault = picture_fault(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    if (!fault.empty())
        return nullptr;
    BITMAP *bmp = decode(bytes.data(), bytes.size(), pal);
    if (!bmp)
        fault = "SDL_image cannot decode it";
    return bmp;
}

BITMAP *load_pcx(const char *filename, RGB *pal)
{
    std::string fault;
    return load_pcx_file(filename, pal, fault);
}
