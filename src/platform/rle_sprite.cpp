/*
 * Splits a masked picture into horizontal runs of visible pixels, stored back to back in `pixels`,
 * and draws only those. The constructor fills both vectors and draw just reads them, so the
 * picture is not needed afterwards.
 */
#include "rle_sprite.h"

#include <algorithm>

#include "backend.h"
#include "pixel_formats.h"

rle_sprite::rle_sprite(const BITMAP *picture, int w, int h)
{
    w = std::min(w, picture->w);
    h = std::min(h, picture->h);
    for (int y = 0; y < h; y++) {
        const uint32_t *row = row32(picture, y);
        for (int x = 0; x < w;) {
            if (row[x] == uint32_t(MASK_COLOR_32)) {
                x++;
                continue;
            }
            const int start = x;
            while (x < w && row[x] != uint32_t(MASK_COLOR_32))
                x++;
            // A row of mask, A, B, mask, C gives a run at column 1 of length 2 and one at column 4
            // of length 1.
            runs.push_back({y, start, x - start, uint32_t(pixels.size())});
            pixels.insert(pixels.end(), row + start, row + x);
        }
    }
}

// Each run is cut to the destination's clip rectangle and converted to its depth.
void rle_sprite::draw(BITMAP *dst, int x, int y) const
{
    const int bpp = bytes_per_pixel(dst->depth);
    for (const run &r : runs) {
        const int64_t dy = int64_t(y) + r.row, from = int64_t(x) + r.column;
        const int64_t left = std::max<int64_t>(from, dst->cl), right = std::min<int64_t>(from + r.length, dst->cr);
        if (dy < dst->ct || dy >= dst->cb || left >= right)
            continue;
        // Skips what the left edge cuts off: with `from` -3 and `cl` 0, drawing starts at the
        // run's fourth pixel.
        const uint32_t *src = pixels.data() + r.first + (left - from);
        convert_pixels(32, reinterpret_cast<const unsigned char *>(src), 0, dst->depth, dst->line[dy] + left * bpp, 0,
                       int(right - left), 1);
    }
    if (dst == screen)
        backend().present();
}
