#include <string>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

const char *const CREDIT_NAMES[10] = {"qelm", "tarmel", "quisp", "fenk",   "olru",
                                      "wuxo", "brazo",  "gludi", "zepart", "vornik"};
const char *const HEADING_WORDS[3] = {"code", "gfx", "zik"};

namespace {

constexpr int GREETS_H = 40, GREETS_MAX_W = 5000;

const char *const GREETINGS = "plonkavia sends its greetings to   polygon pilots  *  kefir sound  *  mauve circuit  *  "
                              "the raster kittens  *  sinuswerk  *  nibble brigade  *  copper moon  *  hexfield  *  "
                              "blitter bros  *  dithertown  *  tapeloop  *  the lost scanline  *  "
                              "vector vandals  *  palette thieves  *  the mode x club  *  sample & hold  *  "
                              "interrupt kids  *  chunky pixel crew  *  mirror mosaic  *  "
                              "and everyone at the party      ...      see you next year!";

}  // namespace

picture make_greetings()
{
    lettering text{font::sans_bold, 22, 2, ice, rgb(10, 6, 30), 0};
    alpha_mask probe = render_text(text.face, text.size, GREETINGS, text.spacing, text.outline + 3);
    // As wide as the show allows: the credits scene lasts as long as the strip
    // takes to scroll by, and the text ends a little before the strip does.
    const int w = GREETS_MAX_W;
    picture p = make_picture(w, GREETS_H, 0);
    vertical_gradient(p, {{0, rgb(40, 10, 80)}, {120, rgb(14, 4, 34)}, {255, rgb(4, 2, 12)}});
    for (int x = 0; x < w; x++) {
        p.px[static_cast<size_t>(x)] = style::CYAN;
        p.px[static_cast<size_t>(GREETS_H - 1) * w + x] = style::PINK;
    }
    draw_lettering(p, text, GREETINGS, 20 + probe.w / 2, GREETS_H / 2);
    return p;
}

namespace {

// A masked picture is painted on this backdrop and cut out along its coverage,
// so edge pixels blend into a dark outline colour rather than into the mask.
constexpr uint32_t BACKDROP = 0x0A0620;

const char *const HEADING_SUBTITLES[3] = {"the engine room", "pixels & polygons", "the tracker"};

// A four-pointed star: rays that taper from the centre, on a dark rim.
void sparkle(picture &p, picture &cover, double cx, double cy, uint32_t colour)
{
    for (int pass = 0; pass < 2; pass++)
        for (int k = 0; k < 4; k++) {
            double a = k * PI / 2, len = 11;
            for (int s = 0; s < 4; s++) {
                double t0 = s / 4.0 * len, t1 = (s + 1) / 4.0 * len, w = 3.0 - s * 0.7;
                double x0 = cx + t0 * det_cos(a), y0 = cy + t0 * det_sin(a);
                double x1 = cx + t1 * det_cos(a), y1 = cy + t1 * det_sin(a);
                if (pass == 0) {
                    draw_line(p, x0, y0, x1, y1, w + 2, rgb(8, 6, 30));
                    draw_line(cover, x0, y0, x1, y1, w + 2, rgb(255, 255, 255));
                } else
                    draw_line(p, x0, y0, x1, y1, w, colour);
            }
        }
    fill_disc(p, cx, cy, 1.6, rgb(255, 255, 255));
}

}  // namespace

picture make_heading(int which)
{
    picture p = make_picture(150, 100, BACKDROP), cover = make_picture(150, 100, 0);
    lettering word{font::sans_bold, 0, 3, ice, rgb(8, 10, 40), 0};
    word.size = fit_text_size(word.face, HEADING_WORDS[which], 130, 58, 64);
    add_cover(cover, draw_lettering(p, word, HEADING_WORDS[which], 72, 38));
    int ink_w = render_text(word.face, word.size, HEADING_WORDS[which]).w;
    fill_box(p, 72 - ink_w / 2 - 2, 70, 72 + ink_w / 2 + 4, 76, 3, rgb(8, 10, 40));
    fill_box(p, 72 - ink_w / 2, 71, 72 + ink_w / 2 + 2, 75, 2, style::CYAN);
    fill_box(cover, 72 - ink_w / 2 - 2, 70, 72 + ink_w / 2 + 4, 76, 3, rgb(255, 255, 255));
    lettering sub{font::sans_condensed_bold, 11, 1, [](int) { return rgb(255, 255, 255); }, rgb(8, 10, 40), 1};
    add_cover(cover, draw_lettering(p, sub, HEADING_SUBTITLES[which], 72, 87));
    cut_out(p, cover);
    return p;
}

picture make_credit(int which)
{
    picture p = make_picture(SCREEN_W, SCREEN_H, BACKDROP), cover = make_picture(SCREEN_W, SCREEN_H, 0);
    const char *name = CREDIT_NAMES[which];
    lettering word{font::sans_bold_oblique, 0, 2, chrome, rgb(8, 6, 30), 1};
    word.size = fit_text_size(word.face, name, 136, 56, 64, 1);
    add_cover(cover, draw_lettering(p, word, name, 72, 46));
    // an accent of the person's own hue: a bar under the name and a sparkle
    uint32_t accent =
        ramp({{0, style::CYAN}, {85, style::GOLD}, {170, style::PINK}, {255, style::CYAN}}, which * 255 / 10);
    fill_box(p, 10, 82, 140, 89, 3, rgb(8, 6, 30));
    fill_box(p, 12, 83, 138, 88, 2, accent);
    fill_box(cover, 10, 82, 140, 89, 3, rgb(255, 255, 255));
    sparkle(p, cover, 134, 14, mix(accent, rgb(255, 255, 255), 150));
    cut_out(p, cover);
    return p;
}
