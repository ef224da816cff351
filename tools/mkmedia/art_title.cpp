/*
 * Paints the title screen and the bullet hole. The title is built in layers on one picture, from
 * sky and sun through floor and hills to the two lines of text, each layer covering what lies
 * beneath. The bullet hole is painted on two pictures at once, the art and a white-on-black cover
 * of the same size; a shape missing from the cover would vanish when cut_out runs at the end.
 * Fixed seeds drive the random parts.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

namespace {

constexpr int HORIZON = 128;
constexpr double SUN_X = 160, SUN_Y = 112, SUN_R = 50;

void sky_and_sun(picture &p)
{
    vertical_gradient(p, {{0, style::NIGHT},
                          {90, rgb(40, 12, 80)},
                          {150, rgb(150, 36, 110)},
                          {166, rgb(255, 110, 90)},
                          {255, rgb(255, 110, 90)}});
    star_sky(p, 140, HORIZON - 30, 7);
    glow_disc(p, SUN_X, SUN_Y, SUN_R, 40, rgb(90, 20, 60));
    for (int y = 0; y < HORIZON; y++)
        for (int x = 0; x < p.w; x++) {
            // Distances are taken from pixel centres, hence the 0.5; d is negative inside the sun
            // and positive outside.
            double dx = x + 0.5 - SUN_X, dy = y + 0.5 - SUN_Y;
            double d = std::sqrt(dx * dx + dy * dy) - SUN_R;
            // the lower half is cut by bands that widen towards the horizon
            int below = y - static_cast<int>(SUN_Y) + 20;
            // Each group of 9 rows loses one row more than the group above: below 9 and 10 are cut
            // (y 101 and 102), then 18 to 20 (y 110 to 112), then 27 to 30 (y 119 to 122). Rows
            // with below under 9 stay whole.
            bool cut = below > 0 && below % 9 < 1 + below / 9;
            if (d < 0.5 && !cut)
                blend_pixel(p, x, y,
                            ramp({{0, style::GOLD}, {150, style::ORANGE}, {255, style::PINK}},
                                 clamp_int((y - 62) * 255 / 66, 0, 255)),
                            static_cast<int>(clamp01(0.5 - d) * 255));
        }
}

// Two ranges of hills on the horizon, the far one lit from the sun.
void hills(picture &p)
{
    for (int layer = 0; layer < 2; layer++)
        for (int x = 0; x < p.w; x++) {
            double n = fbm2(x / 40.0, layer * 7.0, 4, 51 + static_cast<uint32_t>(layer));
            // This is 0 in the sun's column and 1 at the left edge, so the hills dip in front of
            // the sun. With n at 0.5 the far range is 4 rows high at the sun and 15 at the left
            // edge.
            double far_side = std::fabs(x - SUN_X) / 160;
            int top = HORIZON - static_cast<int>((layer ? 10 : 22) * n * (0.4 + far_side));
            uint32_t c = layer ? rgb(30, 6, 50) : rgb(70, 20, 90);
            // Only the far range gets the pink crest. Where top equals HORIZON the loop draws
            // nothing, crest included.
            for (int y = top; y < HORIZON; y++)
                blend_pixel(p, x, y, y == top && !layer ? rgb(255, 120, 140) : c, 255);
        }
}

// A floor grid in perspective, lines glowing cyan and fading into the haze.
void grid_floor(picture &p)
{
    for (int y = HORIZON; y < p.h; y++) {
        int t = (y - HORIZON) * 255 / (p.h - HORIZON);
        uint32_t c = mix(rgb(60, 10, 70), rgb(14, 2, 30), t);
        for (int x = 0; x < p.w; x++)
            p.px[static_cast<size_t>(y) * p.w + x] = c;
    }
    for (int k = 1; k < 30; k++) {
        // Dividing by k + 1 crowds the lines towards the horizon: k = 1 gives y 200, k = 2 gives
        // 176 and k = 3 gives 164. The gap to the previous line is 144 / (k * (k + 1)), which is
        // 2.57 at k = 7 and 2 at k = 8, so the loop stops after seven lines.
        double y = HORIZON + 144.0 / (k + 1);
        if (144.0 / k - 144.0 / (k + 1) < 2.5)
            break;  // closer lines melt into the haze
        uint32_t c = mix(style::PINK, style::CYAN, clamp_int(static_cast<int>(y - HORIZON) * 5, 0, 255));
        glow_line(p, 0, y, p.w, y, 0.3, 0.6 + (y - HORIZON) / 40, c);
    }
    // The haze thins from strength 200 at the horizon to 18 on its last row. It goes down before
    // the converging lines, which therefore keep their full colour up to the horizon.
    for (int y = HORIZON; y < HORIZON + 14; y++)
        for (int x = 0; x < p.w; x++)
            blend_pixel(p, x, y, rgb(120, 40, 110), 200 - (y - HORIZON) * 14);
    // The lines are 6 pixels apart at the horizon and 60 apart at their far ends, which lie 40
    // rows below the picture and so never show.
    for (int k = -16; k <= 16; k++)
        glow_line(p, SUN_X + k * 6, HORIZON, SUN_X + k * 60, p.h + 40, 0.3, 1.2, style::CYAN);
}

}  // namespace

picture make_title()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    sky_and_sun(p);
    grid_floor(p);
    // The hills are opaque and come after the floor, so they hide any glow of the grid that
    // reaches above the horizon.
    hills(p);
    lettering title{font::sans_bold_oblique, 0, 2, chrome, rgb(16, 4, 40), 1};
    // The size of 0 above is only a placeholder until this call. The last argument repeats the
    // lettering's spacing, so keep the two equal.
    title.size = fit_text_size(title.face, "plonkavia", 292, 70, 80, 1);
    draw_lettering(p, title, "plonkavia", 160, 50);
    lettering sub{font::sans_condensed_bold, 11, 1, ice, rgb(10, 4, 30), 2};
    draw_lettering(p, sub, "a realtime show in 320 x 200", 160, 88);
    return p;
}

namespace {

constexpr double SHOT_C = 45;

// A jagged crack from near the centre outwards, as a list of points.
std::vector<std::pair<double, double>> crack(rng &r, double angle, double reach)
{
    std::vector<std::pair<double, double>> points{{SHOT_C + 7 * det_cos(angle), SHOT_C + 7 * det_sin(angle)}};
    // dist adds up the length of the path, not the distance from the centre, and the last step may
    // overshoot reach. The direction drifts by at most 0.35 radians per step.
    for (double dist = 7; dist < reach;) {
        double step = rng_int(r, 3, 7);
        angle += (rng_unit(r) - 0.5) * 0.7;
        auto [x, y] = points.back();
        points.push_back({x + step * det_cos(angle), y + step * det_sin(angle)});
        dist += step;
    }
    return points;
}

// Cracks are drawn in two passes, all dark edges first, then the pale cores,
// so that joints and crossings stay clean.
void draw_cracks(picture &art, picture &cover, const std::vector<std::vector<std::pair<double, double>>> &cracks)
{
    for (int pass = 0; pass < 2; pass++)
        for (const auto &c : cracks)
            for (size_t i = 1; i < c.size(); i++) {
                // The crack tapers outwards: with 7 points the first segment is 2.0 wide and the
                // last 1.0.
                double width = 2.2 - 1.4 * static_cast<double>(i) / static_cast<double>(c.size());
                auto [x0, y0] = c[i - 1];
                auto [x1, y1] = c[i];
                if (pass == 0) {
                    draw_line(art, x0, y0, x1, y1, width + 1.4, rgb(24, 22, 34));
                    draw_line(cover, x0, y0, x1, y1, width + 1.4, rgb(255, 255, 255));
                } else
                    draw_line(art, x0, y0, x1, y1, width * 0.5, rgb(225, 236, 255));
            }
}

}  // namespace

picture make_shot()
{
    picture art = make_picture(90, 90, rgb(16, 12, 10)), cover = make_picture(90, 90, 0);
    rng r{90};
    // scorched glass: an irregular sooty blot
    for (int y = 0; y < 90; y++)
        for (int x = 0; x < 90; x++) {
            double dx = x + 0.5 - SHOT_C, dy = y + 0.5 - SHOT_C, d = std::sqrt(dx * dx + dy * dy);
            // The noise lies between 0 and 1, which puts the edge of the blot 13 to 22 pixels from
            // the centre.
            double edge = 13 + 9 * fbm2(dx / 9 + 20, dy / 9 + 20, 3, 5);
            if (d < edge) {
                int soot = static_cast<int>(60 * fbm2(x / 3.0, y / 3.0, 2, 9));
                art.px[static_cast<size_t>(y) * 90 + x] = rgb(20 + soot, 14 + soot / 2, 10 + soot / 3);
                cover.px[static_cast<size_t>(y) * 90 + x] = rgb(255, 255, 255);
            }
        }
    std::vector<std::vector<std::pair<double, double>>> cracks;
    // The cracks start about 0.57 radians apart and the jitter stays below 0.4, so they keep their
    // order round the circle. The web below relies on this when it takes the next index as the
    // neighbour.
    for (int i = 0; i < 11; i++)
        cracks.push_back(crack(r, 2 * PI * i / 11 + rng_unit(r) * 0.4, rng_int(r, 26, 43)));
    // a spider web: short cracks joining neighbours at two distances
    std::vector<std::vector<std::pair<double, double>>> web;
    for (size_t i = 0; i < cracks.size(); i++) {
        const auto &a = cracks[i], &b = cracks[(i + 1) % cracks.size()];
        // A crack has at least four points, as 7 plus two steps of 7 is still short of 26, but
        // point 5 may be missing, hence the size checks. Three in four of the possible joints are
        // drawn.
        for (size_t at : {size_t{3}, size_t{5}})
            if (at < a.size() && at < b.size() && rng_int(r, 0, 3))
                web.push_back({a[at],
                               {(a[at].first + b[at].first) / 2 + rng_unit(r) * 3, (a[at].second + b[at].second) / 2},
                               b[at]});
    }
    // The web is gathered separately because a and b refer into cracks: adding to it inside the
    // loop could leave them dangling and would also lengthen the loop.
    cracks.insert(cracks.end(), web.begin(), web.end());
    draw_cracks(art, cover, cracks);
    // the hot rim and the hole
    for (int k = 0; k < 8; k++) {
        double a = 2 * PI * k / 8 + 0.2, len = k % 2 ? 12 : 18;
        draw_line(art, SHOT_C, SHOT_C, SHOT_C + len * det_cos(a), SHOT_C + len * det_sin(a), 2.2, style::ORANGE);
        draw_line(cover, SHOT_C, SHOT_C, SHOT_C + len * det_cos(a), SHOT_C + len * det_sin(a), 2.2, rgb(255, 255, 255));
    }
    // The discs shrink from 10 to 3, each painted over the last, so only the largest has to go
    // into the cover. The dark hole in the middle is thus opaque, not transparent.
    fill_disc(art, SHOT_C, SHOT_C, 10, style::ORANGE);
    fill_disc(art, SHOT_C, SHOT_C, 7.5, style::GOLD);
    fill_disc(art, SHOT_C, SHOT_C, 5, rgb(255, 250, 230));
    fill_disc(art, SHOT_C, SHOT_C, 3, rgb(10, 6, 6));
    fill_disc(cover, SHOT_C, SHOT_C, 10, rgb(255, 255, 255));
    cut_out(art, cover);
    return art;
}
