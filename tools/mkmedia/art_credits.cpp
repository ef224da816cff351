#include <string>

#include "art.h"
#include "art_style.h"
#include "det_math.h"
#include "shapes.h"

const char *const CREDIT_NAMES[10] = {"qelm", "tarmel", "quisp", "fenk", "olru",
                                      "wuxo", "brazo", "gludi", "zepart", "vornik"};
const char *const HEADING_WORDS[3] = {"code", "gfx", "zik"};

namespace {

constexpr int GREETS_H = 40, GREETS_MAX_W = 5000;

const char *const GREETINGS =
    "plonkavia sends its greetings to   polygon pilots  *  kefir sound  *  mauve circuit  *  "
    "the raster kittens  *  sinuswerk  *  nibble brigade  *  copper moon  *  hexfield  *  "
    "blitter bros  *  dithertown  *  tapeloop  *  the lost scanline  *  "
    "and everyone at the party      ...";

} // namespace

picture make_greetings()
{
    lettering text{font::sans_bold, 22, 2, ice, rgb(10, 6, 30), 0};
    alpha_mask probe = render_text(text.face, text.size, GREETINGS, text.spacing, text.outline + 3);
    int w = probe.w + 40 < GREETS_MAX_W ? probe.w + 40 : GREETS_MAX_W;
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

} // namespace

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
    word.size = fit_text_size(word.face, name, 136, 46, 56, 1);
    add_cover(cover, draw_lettering(p, word, name, 72, 44));
    // an accent of the person's own hue: a bar under the name and a sparkle
    uint32_t accent = ramp({{0, style::CYAN}, {85, style::GOLD}, {170, style::PINK}, {255, style::CYAN}}, which * 255 / 10);
    fill_box(p, 10, 74, 140, 81, 3, rgb(8, 6, 30));
    fill_box(p, 12, 75, 138, 80, 2, accent);
    fill_box(cover, 10, 74, 140, 81, 3, rgb(255, 255, 255));
    for (int k = 0; k < 4; k++) {
        double a = k * PI / 2;
        draw_line(p, 138, 16, 138 + 9 * det_cos(a), 16 + 9 * det_sin(a), 3.2, rgb(8, 6, 30));
        draw_line(cover, 138, 16, 138 + 9 * det_cos(a), 16 + 9 * det_sin(a), 3.2, rgb(255, 255, 255));
    }
    for (int k = 0; k < 4; k++) {
        double a = k * PI / 2;
        draw_line(p, 138, 16, 138 + 8 * det_cos(a), 16 + 8 * det_sin(a), 1.4, mix(accent, rgb(255, 255, 255), 140));
    }
    cut_out(p, cover);
    return p;
}
