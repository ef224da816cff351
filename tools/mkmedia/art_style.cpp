/*
 * Paints the pieces that pictures have in common: letter ramps, outlined lettering, stars and
 * cut-outs. Lettering goes down back to front and hands back a coverage mask. add_cover stamps
 * such a mask in white on a second picture, and cut_out uses that picture to decide which pixels
 * of the art survive.
 */
#include "art_style.h"

#include <utility>

#include "det_math.h"

uint32_t chrome(int t)
{
    static const std::vector<colour_stop> stops{
        {0, rgb(255, 255, 255)}, {70, rgb(150, 200, 255)}, {122, rgb(40, 60, 150)},   {130, rgb(30, 10, 40)},
        {142, rgb(150, 60, 40)}, {200, rgb(255, 170, 80)}, {255, rgb(255, 245, 210)},
    };
    return ramp(stops, t);
}

uint32_t ice(int t)
{
    static const std::vector<colour_stop> stops{
        {0, rgb(255, 255, 255)},
        {110, rgb(180, 240, 255)},
        {170, rgb(70, 170, 255)},
        {255, rgb(40, 80, 200)},
    };
    return ramp(stops, t);
}

placed_mask draw_lettering(picture &p, const lettering &l, const std::string &text, int cx, int cy)
{
    int pad = l.outline + 3;
    alpha_mask ink = render_text(l.face, l.size, text, l.spacing, pad);
    alpha_mask rim = grow_mask(ink, l.outline);
    int x0 = cx - ink.w / 2, y0 = cy - ink.h / 2;
    int shadow = l.outline + 1;
    paint_mask(p, rim, x0 + shadow, y0 + shadow, [](int, int) { return rgb(0, 0, 0); });
    paint_mask(p, rim, x0, y0, [&](int, int) { return l.outline_colour; });
    // The ramp spans the text without its padding: with pad 5 and ink.h 60, row 5 gives 0, row 30
    // gives 127 and row 55 gives 255.
    int top = pad, height = ink.h - 2 * pad;
    paint_mask(p, ink, x0, y0, [&](int, int y) { return l.fill(height > 0 ? (y - top) * 255 / height : 0); });
    alpha_mask cover = rim;
    cover.w += shadow, cover.h += shadow;
    cover.a.assign(static_cast<size_t>(cover.w) * cover.h, 0);
    for (int y = 0; y < rim.h; y++)
        for (int x = 0; x < rim.w; x++) {
            uint8_t v = rim.a[static_cast<size_t>(y) * rim.w + x];
            // Each rim value lands twice, in place and at the shadow's offset; the larger value
            // wins where they overlap.
            for (int s : {0, shadow}) {
                uint8_t &d = cover.a[static_cast<size_t>(y + s) * cover.w + x + s];
                d = v > d ? v : d;
            }
        }
    return {cover, x0, y0};
}

void star_sky(picture &p, int count, int bottom, uint32_t seed)
{
    rng r{seed};
    for (int i = 0; i < count; i++) {
        // bottom must be at least 1, or rng_int divides by zero.
        int x = rng_int(r, 0, p.w - 1), y = rng_int(r, 0, bottom - 1);
        int bright = rng_int(r, 60, 255) * (bottom - y) / bottom;
        uint32_t c = rng_int(r, 0, 3) ? rgb(255, 255, 255) : rgb(150, 190, 255);
        add_pixel(p, x, y, c, bright);
        if (bright > 200) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                add_pixel(p, x + dx, y + dy, c, bright / 3);
        }
    }
}

void cut_out(picture &art, const picture &cover)
{
    // One index walks both pictures, so they must have the same size.
    for (size_t i = 0; i < art.px.size(); i++)
        if (green(cover.px[i]) < 128)
            art.px[i] = MASK_COLOR;
}

void add_cover(picture &cover, const placed_mask &m)
{
    paint_mask(cover, m.mask, m.x, m.y, [](int, int) { return rgb(255, 255, 255); });
}
