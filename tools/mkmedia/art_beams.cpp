#include <cmath>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

namespace {

struct beam {
    double x0, y0, x1, y1;  // from off screen to the earth's centre
    double core, reach;
    uint32_t colour;
};

// Light over black: pixels too dark to tell from the black frame behind are
// left transparent, so the picture composes as it is painted.
constexpr int VISIBLE_LEVEL = 10;

void cut_dark(picture &p)
{
    for (uint32_t &c : p.px)
        if (red(c) + green(c) + blue(c) < VISIBLE_LEVEL * 3)
            c = MASK_COLOR;
}

}  // namespace

// Both pictures share the stars; the beams come from opposite corners, in
// other colours, so that alternating the two makes the fire flicker.
picture make_phaser(int which)
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    star_sky(p, 90, SCREEN_H, 404);
    const beam beams[2][3] = {
        {{-20, 24, 160, 100, 2.0, 14, style::CYAN},
         {340, 182, 160, 100, 2.0, 14, style::CYAN},
         {120, -20, 160, 100, 0.8, 6, rgb(160, 230, 255)}},
        {{340, 18, 160, 100, 2.6, 18, style::PINK},
         {-20, 176, 160, 100, 2.6, 18, style::PINK},
         {200, 220, 160, 100, 1.0, 7, style::ORANGE}},
    };
    glow_disc(p, 160, 100, 70, 40, which ? rgb(120, 30, 70) : rgb(30, 80, 120));
    for (const beam &b : beams[which]) {
        glow_line(p, b.x0, b.y0, b.x1, b.y1, b.core, b.reach, b.colour);
        glow_line(p, b.x0, b.y0, b.x1, b.y1, b.core * 0.4, b.core, rgb(255, 255, 255));
        // sparks shed along the beam
        rng r{static_cast<uint64_t>(which * 31 + static_cast<int>(b.x0))};
        for (int s = 0; s < 14; s++) {
            double t = rng_unit(r);
            double x = b.x0 + (b.x1 - b.x0) * t + (rng_unit(r) - 0.5) * 16;
            double y = b.y0 + (b.y1 - b.y0) * t + (rng_unit(r) - 0.5) * 16;
            glow_disc(p, x, y, 0.6, 2.5, b.colour);
        }
    }
    cut_dark(p);
    return p;
}

namespace {

constexpr int BAR_SIDE = 10, BAR_TOP = 10, BAR_BOTTOM = 18, INNER_RADIUS = 9;

bool inside_opening(double x, double y)
{
    double x0 = BAR_SIDE + INNER_RADIUS, x1 = SCREEN_W - BAR_SIDE - INNER_RADIUS;
    double y0 = BAR_TOP + INNER_RADIUS, y1 = SCREEN_H - BAR_BOTTOM - INNER_RADIUS;
    double qx = x < x0 ? x0 - x : x > x1 ? x - x1 : 0, qy = y < y0 ? y0 - y : y > y1 ? y - y1 : 0;
    return qx * qx + qy * qy < INNER_RADIUS * INNER_RADIUS;
}

void brushed_metal(picture &p)
{
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int streak = static_cast<int>(40 * noise2(x / 30.0, y * 1.7, 77)) - 20;
            int shade = 78 - std::abs(y - 100) / 6 + streak / 2;
            p.px[static_cast<size_t>(y) * p.w + x] = rgb(shade, shade + 4, shade + 18);
        }
}

void bevels(picture &p)
{
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            bool in = inside_opening(x + 0.5, y + 0.5);
            if (in)
                continue;
            // the inner lip: light on the lower and right edges, shadow above and left
            bool below = inside_opening(x + 0.5, y - 1.5), above = inside_opening(x + 0.5, y + 2.5);
            bool right_of = inside_opening(x - 1.5, y + 0.5), left_of = inside_opening(x + 2.5, y + 0.5);
            if (below || right_of)
                blend_pixel(p, x, y, rgb(200, 210, 230), 170);
            else if (above || left_of)
                blend_pixel(p, x, y, rgb(10, 10, 20), 190);
            if (x == 0 || y == 0)
                blend_pixel(p, x, y, rgb(190, 200, 220), 200);
            if (x == p.w - 1 || y == p.h - 1)
                blend_pixel(p, x, y, rgb(0, 0, 0), 220);
        }
}

void rivet(picture &p, double x, double y)
{
    fill_disc(p, x + 0.7, y + 0.7, 2.6, rgb(14, 14, 24));
    fill_disc(p, x, y, 2.4, rgb(150, 156, 176));
    fill_disc(p, x - 0.6, y - 0.6, 1.0, rgb(240, 244, 255));
}

void lamp(picture &p, double x, double y, bool on, uint32_t colour)
{
    fill_disc(p, x, y, 3.6, rgb(12, 12, 20));
    if (on) {
        glow_disc(p, x, y, 2.6, 5, colour);
        fill_disc(p, x, y, 1.2, rgb(255, 255, 240));
    } else {
        fill_disc(p, x, y, 2.6, scale(colour, 60));
        fill_disc(p, x - 0.8, y - 0.8, 0.8, rgb(120, 120, 130));
    }
}

uint32_t engraved(int) { return rgb(96, 100, 118); }

}  // namespace

// Off: dull lamps, a dark tube round the opening. On: lamps lit, the tube glowing.
// The standby screen has scan lines across its opening: drawn over the star
// field every frame, they damp its blurred trails, which would otherwise pile
// up into a white square. Dark navy rather than black and every tenth row, they
// hold the glass at a faint glow the streaks stand out of, lit but not white.
constexpr int SCANLINE_PERIOD = 10;
constexpr uint32_t SCANLINE = 0x1A2240;

picture make_frame(bool on)
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    brushed_metal(p);
    bevels(p);
    for (double x : {5.0, 314.0})
        for (double y : {5.0, 100.0, 190.0})
            rivet(p, x, y);
    for (double x : {80.0, 160.0, 240.0})
        rivet(p, x, 5);
    const uint32_t lamp_colours[3] = {rgb(80, 255, 120), style::ORANGE, rgb(255, 60, 50)};
    for (int i = 0; i < 6; i++) {
        lamp(p, 22 + i * 11, 191, on, lamp_colours[i % 3]);
        lamp(p, 298 - i * 11, 191, on, lamp_colours[(i + 1) % 3]);
    }
    lettering label{font::sans_mono_bold, 9, 1, on ? ice : engraved, rgb(20, 20, 30), 1};
    draw_lettering(p, label, on ? "plonkavia - on air" : "plonkavia - standby", 160, 191);
    picture cover = make_picture(SCREEN_W, SCREEN_H, rgb(255, 255, 255));
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            if (inside_opening(x + 0.5, y + 0.5)) {
                // the tube: two pixels along the rim of the opening
                bool rim = !inside_opening(x - 1.5, y + 0.5) || !inside_opening(x + 2.5, y + 0.5) ||
                           !inside_opening(x + 0.5, y - 1.5) || !inside_opening(x + 0.5, y + 2.5);
                if (rim)
                    p.px[static_cast<size_t>(y) * p.w + x] = on ? style::CYAN : rgb(40, 46, 60);
                else if (!on && y % SCANLINE_PERIOD == SCANLINE_PERIOD / 2)
                    p.px[static_cast<size_t>(y) * p.w + x] = SCANLINE;  // kept, not cut out
                else
                    cover.px[static_cast<size_t>(y) * p.w + x] = 0;
            }
    cut_out(p, cover);
    return p;
}
