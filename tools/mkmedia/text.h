// Text set with FreeType in the DejaVu fonts, as coverage masks that the art
// fills, outlines and shadows as it likes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// Coverage 0..255 per pixel.
struct alpha_mask {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

enum class font { sans_bold, sans_condensed_bold, sans_bold_oblique, sans_mono_bold, serif_bold };

// The text's ink, cropped to its bounding box (with `pad` empty pixels around).
// `spacing` adds pixels between letters. Ends the program if the font is missing.
alpha_mask render_text(font f, int pixel_size, const std::string &text, int spacing = 0, int pad = 0);

// The largest size at most `max_size` whose ink fits in max_w x max_h.
int fit_text_size(font f, const std::string &text, int max_w, int max_h, int max_size, int spacing = 0);

alpha_mask grow_mask(const alpha_mask &m, int radius);  // a round outline of `radius`
alpha_mask blur_mask(const alpha_mask &m, int radius, int passes);
alpha_mask pad_mask(const alpha_mask &m, int pad);

// Paints colour(x, y) over p through the mask placed at (x0, y0); colour is given
// the mask-local coordinates.
template <class F>
void paint_mask(picture &p, const alpha_mask &m, int x0, int y0, F colour)
{
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            int a = m.a[static_cast<size_t>(y) * m.w + x];
            if (a)
                blend_pixel(p, x0 + x, y0 + y, colour(x, y), a);
        }
}
