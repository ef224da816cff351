// A masked picture read once into its runs of visible pixels: a picture that
// is masked onto a frame again and again (a frame border, a caption) is then
// drawn without reading its masked-out pixels each time.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx.h"

class rle_sprite {
public:
    // The top-left w x h of `picture` (cut to its size), a 32-bit bitmap; a
    // pixel is visible unless it is MASK_COLOR_32.
    rle_sprite(const BITMAP *picture, int w, int h);

    // The same pixels as masked_blit(picture, dst, 0, 0, x, y, w, h), and like
    // it a draw into the screen shows a frame.
    void draw(BITMAP *dst, int x, int y) const;

private:
    struct run {
        int row, column, length;
        uint32_t first;  // index of its first pixel in `pixels`
    };
    std::vector<run> runs;
    std::vector<uint32_t> pixels;
};
