// Small helpers for the platform tests: owned bitmaps and pixel reading.
#pragma once

#include "platform/gfx.h"
#include "support/bitmap_ptr.h"

#include <cstdint>
#include <memory>
#include <vector>

// A bitmap of the given depth (the current depth is restored to 32).
inline bitmap_ptr make_bitmap(int w, int h, int depth = 32)
{
    set_color_depth(depth);
    bitmap_ptr b(create_bitmap(w, h));
    set_color_depth(32);
    return b;
}

// The raw pixel value at (x, y), whatever the depth.
inline uint32_t raw_pixel(const BITMAP *b, int x, int y)
{
    const unsigned char *p = b->line[y];
    switch (b->depth) {
    case 8:
        return p[x];
    case 15:
    case 16:
        return uint32_t(p[2 * x]) | uint32_t(p[2 * x + 1]) << 8;
    case 24:
        return uint32_t(p[3 * x]) | uint32_t(p[3 * x + 1]) << 8 | uint32_t(p[3 * x + 2]) << 16;
    default:
        return row32(b, y)[x];
    }
}

// A 32-bit pattern in which every pixel differs from its neighbours.
inline void fill_pattern(BITMAP *b, uint32_t seed)
{
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            row32(b, y)[x] = (seed + uint32_t(y) * 4099u + uint32_t(x) * 7u) & 0xFFFFFF;
}

inline std::vector<uint32_t> rgb32_of(const BITMAP *b)
{
    std::vector<uint32_t> v(size_t(b->w) * b->h);
    bitmap_to_rgb32(b, v.data());
    return v;
}
