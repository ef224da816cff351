// Bitmaps are SDL surfaces with a row-pointer table in front: the surface owns
// the pixels and knows their format, line[] gives the library's row access.
#include "gfx.h"
#include "pixel_formats.h"

#include <SDL.h>

namespace {
constexpr int DEFAULT_DEPTH = 32;
int color_depth = DEFAULT_DEPTH;
}  // namespace

bool valid_depth(int depth) { return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32; }

uint32_t sdl_format_of_depth(int depth)
{
    switch (depth) {
    case 8:
        return SDL_PIXELFORMAT_INDEX8;
    case 15:
        return SDL_PIXELFORMAT_RGB555;
    case 16:
        return SDL_PIXELFORMAT_RGB565;
    case 24:
        return SDL_PIXELFORMAT_BGR24;  // bytes B, G, R: the value 0xRRGGBB little-endian
    default:
        return SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB words
    }
}

int bytes_per_pixel(int depth) { return (depth + 7) / 8; }

uint32_t mask_color_of_depth(int depth)
{
    switch (depth) {
    case 8:
        return 0;
    case 15:
        return 0x7C1F;
    case 16:
        return 0xF81F;
    default:
        return MASK_COLOR_32;
    }
}

// Depths outside the five the library knows are ignored.
void set_color_depth(int depth)
{
    if (valid_depth(depth))
        color_depth = depth;
}

BITMAP *create_bitmap_ex(int depth, int w, int h)
{
    if (!valid_depth(depth) || w <= 0 || h <= 0)
        return nullptr;
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, depth, sdl_format_of_depth(depth));
    if (!surface)
        return nullptr;
    auto *bmp = new BITMAP{w, h, depth, 0, 0, w, h, new unsigned char *[h], surface};
    for (int y = 0; y < h; y++)
        bmp->line[y] = static_cast<unsigned char *>(surface->pixels) + y * surface->pitch;
    return bmp;
}

BITMAP *create_bitmap(int w, int h) { return create_bitmap_ex(color_depth, w, h); }

void destroy_bitmap(BITMAP *bmp)
{
    if (!bmp)
        return;
    SDL_FreeSurface(static_cast<SDL_Surface *>(bmp->impl));
    delete[] bmp->line;
    delete bmp;
}

int bitmap_pitch(const BITMAP *bmp) { return static_cast<const SDL_Surface *>(bmp->impl)->pitch; }
