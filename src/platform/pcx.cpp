// load_pcx: 8-bit palettised and 24-bit PCX files become 32-bit bitmaps. The
// layout is checked here (only those two, sane dimensions, a whole palette);
// SDL_image decodes the rest. A palettised file's palette goes into `pal` as 0..63 values.
#include "pcx.h"
#include "gfx.h"
#include "pixel_formats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int HEADER_SIZE = 128;
constexpr unsigned char PCX_MAGIC = 0x0A;
constexpr int64_t MAX_PIXELS = 4096 * 4096;
constexpr size_t PALETTE_SECTION = 1 + 768;  // marker byte 12, then 256 RGB triplets
constexpr unsigned char PALETTE_MARKER = 12;

int le16(const unsigned char *p) { return p[0] | p[1] << 8; }

// SDL_image reads a palette cut short without noticing, so a palettised file
// must end with a whole palette section.
bool layout_acceptable(const unsigned char *h, size_t size)
{
    if (size < HEADER_SIZE || h[0] != PCX_MAGIC)
        return false;
    int bits = h[3], planes = h[65];
    if (bits != 8 || (planes != 1 && planes != 3))
        return false;
    if (planes == 1 && (size < HEADER_SIZE + PALETTE_SECTION || h[size - PALETTE_SECTION] != PALETTE_MARKER))
        return false;
    int64_t w = int64_t(le16(h + 8)) - le16(h + 4) + 1, ht = int64_t(le16(h + 10)) - le16(h + 6) + 1;
    // SDL_image keeps the bytes per line in a signed 16-bit field, and decodes
    // every byte of every line: padding far beyond the width would make a
    // tiny file take minutes, so the lines may hold no more than the largest
    // picture's pixels.
    int bytes_per_line = le16(h + 66);
    return w > 0 && ht > 0 && w * ht <= MAX_PIXELS && bytes_per_line >= w && bytes_per_line <= INT16_MAX &&
           int64_t(bytes_per_line) * planes * ht <= 3 * MAX_PIXELS;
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

}  // namespace

BITMAP *load_pcx_memory(const void *data, size_t size, RGB *pal)
{
    if (size > INT_MAX || !layout_acceptable(static_cast<const unsigned char *>(data), size))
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

BITMAP *load_pcx(const char *filename, RGB *pal)
{
    std::ifstream in(filename, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return load_pcx_memory(bytes.data(), bytes.size(), pal);
}
