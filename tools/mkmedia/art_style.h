// The look shared by all the pictures: one night palette, chrome lettering with
// dark outlines, star skies, and the cut-out that turns painted art into a
// masked picture.
#pragma once

#include <string>

#include "picture.h"
#include "text.h"

namespace style {
constexpr uint32_t NIGHT = 0x0A0620, INK = 0x0C0818, INDIGO = 0x22146A, VIOLET = 0x6A2896;
constexpr uint32_t PINK = 0xF04C96, ORANGE = 0xFF8C28, GOLD = 0xFFD25A, CYAN = 0x46DCFF, ICE = 0xDCF4FF;
}  // namespace style

// The chrome ramp of the lettering: cold sky above a dark horizon, warm ground below.
uint32_t chrome(int t);
uint32_t ice(int t);  // a cold ramp for text over the red plasma

// Draws text centred at (cx, cy) with an outline of `outline` pixels, a drop
// shadow and a vertical fill ramp; returns the coverage of all it drew.
struct lettering {
    font face;
    int size;
    int outline;
    uint32_t (*fill)(int t);
    uint32_t outline_colour;
    int spacing;
};
struct placed_mask {
    alpha_mask mask;
    int x, y;  // where its top-left corner lies in the picture
};
placed_mask draw_lettering(picture &p, const lettering &l, const std::string &text, int cx, int cy);

// White and blue stars of random brightness, fewer towards the bottom.
void star_sky(picture &p, int count, int bottom, uint32_t seed);

// Sets every pixel that `cover` (a picture used as coverage in its green
// channel) leaves below half to the mask colour.
void cut_out(picture &art, const picture &cover);
void add_cover(picture &cover, const placed_mask &m);
