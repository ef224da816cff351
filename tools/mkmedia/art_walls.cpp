#include <cmath>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

namespace {

constexpr int BRICK_W = 40, BRICK_H = 16, MORTAR = 3;

// Paint sprayed over a wall: a soft halo, a dark outline, the fill, and drips.
void graffiti(picture &p, const std::string &word, int cx, int cy, int max_w, int max_h)
{
    int size = fit_text_size(font::sans_bold_oblique, word, max_w, max_h, 140, -2);
    alpha_mask ink = render_text(font::sans_bold_oblique, size, word, -2, 12);
    alpha_mask outline = grow_mask(ink, 3);
    alpha_mask halo = blur_mask(grow_mask(ink, 7), 3, 2);
    int x0 = cx - ink.w / 2, y0 = cy - ink.h / 2;
    paint_mask(p, halo, x0, y0, [](int, int) { return rgb(240, 240, 255); });
    paint_mask(p, outline, x0, y0, [](int, int) { return rgb(12, 6, 20); });
    paint_mask(p, ink, x0, y0, [&](int x, int y) {
        uint32_t c = ramp({{0, style::GOLD}, {120, style::ORANGE}, {255, style::PINK}}, y * 255 / ink.h);
        return (x / 5 + y / 5) % 7 == 0 ? mix(c, rgb(255, 255, 255), 90) : c;
    });
    rng r{static_cast<uint64_t>(word.size() * 977)};
    for (int i = 0; i < 14; i++) {
        int x = rng_int(r, 12, ink.w - 12);
        int bottom = ink.h - 1;
        while (bottom > 0 && ink.a[static_cast<size_t>(bottom) * ink.w + x] < 128)
            bottom--;
        if (bottom <= ink.h / 2)
            continue;
        double len = rng_int(r, 6, 26);
        draw_line(p, x0 + x + 0.5, y0 + bottom, x0 + x + 0.5, y0 + bottom + len, 2.2, style::PINK);
        fill_disc(p, x0 + x + 0.5, y0 + bottom + len, 1.6, style::PINK);
    }
}

}  // namespace

picture make_brick_wall()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    rng r{1066};
    for (int row = 0; row * BRICK_H < SCREEN_H; row++) {
        int offset = row % 2 ? BRICK_W / 2 : 0;
        for (int col = -1; col * BRICK_W < SCREEN_W; col++) {
            int bx = col * BRICK_W + offset, by = row * BRICK_H;
            int tone = rng_int(r, -28, 28), tint = rng_int(r, -12, 12);
            for (int y = by; y < by + BRICK_H && y < SCREEN_H; y++)
                for (int x = bx; x < bx + BRICK_W; x++) {
                    if (x < 0 || x >= SCREEN_W)
                        continue;
                    int lx = x - bx, ly = y - by;
                    int grain = static_cast<int>(46 * fbm2(x / 4.0, y / 4.0, 3, 3)) - 23;
                    uint32_t c;
                    if (lx < MORTAR || ly < MORTAR)
                        c = rgb(104 + grain / 2, 100 + grain / 2, 92 + grain / 2);
                    else {
                        int edge = ly == MORTAR ? 30 : ly == BRICK_H - 1 ? -34 : lx == MORTAR ? 18 : 0;
                        c = rgb(clamp_int(150 + tone + grain + edge, 0, 255),
                                clamp_int(58 + tone / 2 + tint + grain / 2 + edge, 0, 255),
                                clamp_int(40 + tone / 3 + grain / 2 + edge, 0, 255));
                    }
                    p.px[static_cast<size_t>(y) * SCREEN_W + x] = c;
                }
        }
    }
    graffiti(p, "PLONK!", 160, 92, 290, 110);
    lettering tag{font::sans_condensed_bold, 12, 1, [](int) { return style::CYAN; }, rgb(10, 10, 30), 1};
    draw_lettering(p, tag, "wuxo was here", 250, 182);
    return p;
}

namespace {

constexpr int PLATE_W = 80, PLATE_H = 50;

// Painted warning stripes, faded into the rust: the light stripe and the dark
// one lie in the wall's own narrow band of browns.
void hazard_band(picture &p, int y0, int y1)
{
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            double stripe = 0.5 + 0.5 * std::sin(((x + y) / 14.0) * M_PI);  // soft edged
            int wear = static_cast<int>(16 * fbm2(x / 6.0, y / 6.0, 3, 21));
            uint32_t c =
                mix(rgb(106 + wear, 52, 34), rgb(156 - wear, 94 - wear, 40), clamp_int(int(stripe * 255), 0, 255));
            p.px[static_cast<size_t>(y) * SCREEN_W + x] = c;
        }
}

}  // namespace

// The stretch scatters the picture's pixels far from where they were: it stays
// a picture only if its colours lie close together. So the plates are rusted
// steel in one narrow band of warm browns (every channel within about 60 of the
// others' values), the sign a red of the same depth, seams and rivets soft, and
// the word the one light colour, large and bold.
picture make_steel_wall()
{
    picture p = make_picture(SCREEN_W, SCREEN_H, 0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            int px = x % PLATE_W, py = y % PLATE_H;
            int brush = static_cast<int>(20 * noise2(x / 40.0, y / 6.0, 8)) - 10;
            int plate = ((x / PLATE_W) * 7 + (y / PLATE_H) * 3) % 5 * 4;
            int v = brush + plate - py / 5;
            uint32_t c = rgb(124 + v, 66 + v / 2, 44 + v / 3);
            // a soft groove along each seam, lit on its lower right edge
            int seam = std::min(std::min(px, PLATE_W - 1 - px), std::min(py, PLATE_H - 1 - py));
            if (seam < 3)
                c = seam == 2 ? mix(c, rgb(150, 92, 62), 120) : mix(c, rgb(100, 48, 32), 200 - seam * 60);
            // rust running down from the seams
            int rust = static_cast<int>(255 * fbm2(x / 6.0, y / 30.0, 3, 44)) - 150 - py;
            if (rust > 0)
                c = mix(c, rgb(150, 70, 30), clamp_int(rust * 3, 0, 160));
            p.px[static_cast<size_t>(y) * SCREEN_W + x] = c;
        }
    for (int y = 0; y < SCREEN_H; y += PLATE_H)
        for (int x = 0; x < SCREEN_W; x += PLATE_W)
            for (auto [dx, dy] : {std::pair{7, 7}, {PLATE_W - 7, 7}, {7, PLATE_H - 7}, {PLATE_W - 7, PLATE_H - 7}}) {
                fill_disc(p, x + dx + 0.8, y + dy + 0.8, 3.4, rgb(102, 50, 34));
                fill_disc(p, x + dx, y + dy, 3.2, rgb(146, 84, 54));
                fill_disc(p, x + dx - 0.8, y + dy - 0.8, 1.4, rgb(158, 96, 66));
            }
    hazard_band(p, 150, 176);
    fill_box(p, 52, 20, 268, 128, 12, rgb(104, 36, 30));
    fill_box(p, 57, 25, 263, 123, 9, rgb(158, 42, 34));
    fill_box(p, 64, 32, 256, 116, 5, rgb(140, 38, 32));
    lettering danger{font::sans_bold, 0, 2, [](int) { return rgb(236, 220, 186); }, rgb(112, 36, 30), 2};
    danger.size = fit_text_size(danger.face, "DANGER", 180, 60, 72, 2);
    draw_lettering(p, danger, "DANGER", 160, 74);
    return p;
}

// The ripple shears the card further every frame until its pixels land far
// from where they were: like the steel wall, it stays a picture if its colours
// lie close together. Every part of the card is a soft tone of one grey-blue
// (the colour bars, the corners and the grid mixed a third of the way to their
// colours), bold and wide; only the name stands out.
picture make_test_card()
{
    const uint32_t base = rgb(108, 110, 124);
    auto tint = [base](uint32_t c) { return mix(base, c, 84); };
    picture p = make_picture(SCREEN_W, SCREEN_H, base);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if ((x + 1) % 20 < 3 || (y + 1) % 20 < 3)
                p.px[static_cast<size_t>(y) * SCREEN_W + x] = tint(rgb(236, 236, 240));
    const uint32_t corner[4] = {style::PINK, style::CYAN, style::GOLD, rgb(90, 220, 110)};
    for (int k = 0; k < 4; k++)
        fill_box(p, k % 2 ? 272 : 8, k < 2 ? 8 : 152, k % 2 ? 312 : 48, k < 2 ? 48 : 192, 6, mix(base, corner[k], 100));
    const double cx = 160, cy = 100, r = 92;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy >= r * r)
                continue;
            uint32_t c;
            if (y < 40)
                c = tint(rgb(20, 20, 26));
            else if (y < 82) {
                const uint32_t bars[8] = {rgb(235, 235, 235), rgb(235, 235, 16), rgb(16, 235, 235), rgb(16, 235, 16),
                                          rgb(235, 16, 200),  rgb(235, 16, 16),  rgb(16, 16, 235),  rgb(16, 16, 16)};
                c = tint(bars[clamp_int((x - 68) * 8 / 184, 0, 7)]);
            } else if (y < 118)
                c = tint(rgb(8, 8, 10));
            else if (y < 136) {
                int g = clamp_int((x - 68) * 255 / 184, 0, 255);
                c = tint(rgb(g, g, g));
            } else {
                // a soft grating that gets coarser to the right
                double period = 6 + (x - 68) / 12.0;
                int g = static_cast<int>(127.5 + 127.5 * std::sin(2 * M_PI * x / period));
                c = tint(rgb(g, g, g));
            }
            p.px[static_cast<size_t>(y) * SCREEN_W + x] = c;
        }
    const uint32_t line = tint(rgb(250, 250, 250));
    fill_ring(p, cx, cy, r, 4, line);
    fill_ring(p, cx, cy, 40, 3, line);
    draw_line(p, cx - r, cy, cx + r, cy, 2, line);
    draw_line(p, cx, cy - r, cx, cy + r, 2, line);
    lettering name{font::sans_bold, 30, 2, chrome, rgb(40, 40, 56), 3};
    draw_lettering(p, name, "WUXO", 160, 100);
    lettering caption{font::sans_mono_bold, 12, 0, [](int) { return rgb(150, 152, 166); }, rgb(0, 0, 0), 1};
    draw_lettering(p, caption, "plonkavia test card", 160, 24);
    return p;
}
