/*
 * Paints the closing picture from back to front, each layer covering what lies beneath: sky
 * gradient, stars, the sun's glow, a ringed planet, three mountain ridges and the lettering. The
 * order of the calls is what gives the scene its depth.
 */
#include <cmath>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

namespace {

constexpr int HORIZON = 150, TEXT_Y = 23;

// The half of the ring behind the planet (upper) or in front of it (lower).
void planet_ring(picture &p, double cx, double cy, double r, bool front)
{
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Stretching dy by 3.2 flattens the circle into an ellipse: for a radius of 26 the
            // ring reaches about 49 pixels sideways but only 15 up or down.
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 3.2, d = std::sqrt(dx * dx + dy * dy);
            // The last test drops one band in three, each 3 units wide, which leaves the gaps
            // between the rings.
            if (d > r * 1.35 && d < r * 1.9 && (y + 0.5 > cy) == front && static_cast<int>(d / 3) % 3)
                blend_pixel(p, x, y, mix(rgb(250, 225, 190), rgb(170, 120, 90), static_cast<int>((d / r - 1.35) * 400)),
                            230);
        }
}

// Banded, lit from the lower right where the sun rises.
void planet_body(picture &p, double cx, double cy, double r)
{
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d >= r + 0.5)
                continue;
            // The noise varies with dy alone, so the bands run level across the planet.
            int band = static_cast<int>(60 * noise2(0.5, (dy + r) / 7, 12));
            double lit = clamp01(0.5 + (dx + dy) / (2.2 * r));
            uint32_t c = scale(rgb(200 - band, 120 - band / 2, 90), static_cast<int>(60 + 200 * lit));
            // Coverage falls from full to none over the last pixel of the radius, which smooths
            // the rim.
            blend_pixel(p, x, y, c, static_cast<int>(clamp01(r + 0.5 - d) * 255));
        }
}

// The body goes between the two halves, hiding the far one and being crossed by the near one.
void ringed_planet(picture &p, double cx, double cy, double r)
{
    planet_ring(p, cx, cy, r, false);
    planet_body(p, cx, cy, r);
    planet_ring(p, cx, cy, r, true);
}

// Each column is filled from its noise height down to the bottom edge, its top pixel tinted orange
// as a sunlit crest. There is no clamp at the top, so base less the noise height must not fall
// below row 0.
void ridge(picture &p, int base, int height, double wavelength, uint32_t colour, uint32_t seed)
{
    for (int x = 0; x < p.w; x++) {
        double n = fbm2(x / wavelength, 0.5, 5, seed);
        int top = base - static_cast<int>(height * n);
        for (int y = top; y < p.h; y++)
            p.px[static_cast<size_t>(y) * p.w + x] = y == top ? mix(colour, style::ORANGE, 120) : colour;
    }
}

}  // namespace

picture make_closing()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    vertical_gradient(p, {{0, rgb(8, 12, 44)},
                          {110, rgb(60, 36, 110)},
                          {170, rgb(210, 90, 90)},
                          {196, rgb(255, 170, 80)},
                          {255, rgb(255, 200, 120)}});
    star_sky(p, 120, 110, 31);
    glow_disc(p, 250, HORIZON, 10, 70, rgb(120, 60, 20));
    ringed_planet(p, 70, 80, 26);
    // Far to near: each ridge sits lower, is darker and has shorter waves than the one before.
    ridge(p, HORIZON + 4, 60, 50, rgb(70, 40, 96), 5);
    ridge(p, HORIZON + 22, 44, 34, rgb(36, 20, 60), 6);
    ridge(p, HORIZON + 40, 30, 24, rgb(14, 8, 28), 7);
    // In the top band, above the missiles' sweep.
    lettering end{font::sans_bold_oblique, 20, 2, chrome, rgb(10, 4, 30), 1};
    draw_lettering(p, end, "thanks for watching", 160, TEXT_Y);
    return p;
}
