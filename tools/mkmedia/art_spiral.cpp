/*
 * Draws the two layers of the spiral scene around a shared centre. The target is computed point by
 * point from a colour function and averaged down to pixels, while the tunnel is built by stacking
 * ever smaller boxes, so there the drawing order matters.
 */
#include <cmath>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

namespace {

constexpr double CX = 160, CY = 100;  // the spiral turns about the screen centre
constexpr int SUBSAMPLES = 4;

// Colour of the target at a point: rings and sectors alternate like a
// checkerboard in polar coordinates, diagonal stripes beyond the rim.
uint32_t target_at(double x, double y)
{
    double dx = x - CX, dy = y - CY, d = std::sqrt(dx * dx + dy * dy);
    if (d < 9)
        return style::GOLD;
    if (d < 96) {
        // Six rings, 0 to 5, fit between radius 9 and 96, as 87 / 14.5 is 6.
        int ring = static_cast<int>((d - 9) / 14.5);
        double a = det_atan2(dy, dx) + PI;
        // An angle of exactly a full turn would give sector 16; the modulo brings it back to 0.
        // The even count keeps the colours alternating across that seam.
        int sector = static_cast<int>(a / (2 * PI) * 16) % 16;
        return (ring + sector) % 2 ? rgb(226, 34, 44) : rgb(250, 240, 222);
    }
    if (d < 100)
        return rgb(20, 10, 30);
    return static_cast<int>((x + y + 1000) / 12) % 2 ? style::INDIGO : rgb(30, 150, 160);
}

}  // namespace

picture make_target()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < SUBSAMPLES; sy++)
                for (int sx = 0; sx < SUBSAMPLES; sx++) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis,
                    // softening the hard colour edges.
                    uint32_t c = target_at(x + (sx + 0.5) / SUBSAMPLES, y + (sy + 0.5) / SUBSAMPLES);
                    r += red(c), g += green(c), b += blue(c);
                }
            const int n = SUBSAMPLES * SUBSAMPLES;
            // Adding half the divisor rounds to nearest: a sum of 1992 over 16 samples gives 125,
            // not 124.
            p.px[static_cast<size_t>(y) * SCREEN_W + x] = rgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    fill_ring(p, CX, CY, 9, 1.5, rgb(20, 10, 30));
    return p;
}

// Frames of a square tunnel shrinking towards the centre: far ones dim.
picture make_tunnel()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    vertical_gradient(p, {{0, rgb(4, 10, 30)}, {128, rgb(10, 30, 60)}, {255, rgb(4, 10, 30)}});
    // The largest box must come first, since each later one paints over its middle. Half widths
    // shrink from about 236, beyond the screen's edges, to about 16.
    for (int k = 1; k <= 26; k++) {
        double depth = k * 0.6, half_w = 260 / (depth + 0.5), half_h = 170 / (depth + 0.5);
        // Brightness drops by 9 a step; the floor of 30 takes effect only at the last, where 255 -
        // 234 would be 21.
        int fog = clamp_int(255 - k * 9, 30, 255);
        uint32_t wall = k % 2 ? rgb(16, 110, 130) : rgb(10, 24, 70);
        fill_box(p, CX - half_w, CY - half_h, CX + half_w, CY + half_h, 4 + 30 / depth, scale(wall, fog));
        // The inner box, at nine tenths of the size, leaves a rim of the wall colour showing.
        double inner_w = half_w * 0.9, inner_h = half_h * 0.9;
        fill_box(p, CX - inner_w, CY - inner_h, CX + inner_w, CY + inner_h, 3 + 27 / depth,
                 scale(k % 2 ? rgb(10, 60, 90) : rgb(6, 14, 44), fog));
        glow_line(p, CX - inner_w, CY - inner_h, CX + inner_w, CY - inner_h, 0.3, 1.5, scale(style::CYAN, fog));
    }
    glow_disc(p, CX, CY, 4, 26, rgb(120, 230, 255));
    star_sky(p, 40, SCREEN_H, 22);
    return p;
}
