/*
 * Turns text into coverage masks with FreeType and reshapes such masks by padding, growing and
 * blurring. The library handle and the opened faces live in static variables until the program
 * ends, so repeated renders, such as the trial sizes of the fitting search, read each font file
 * once. Growing and blurring keep the mask's size, so a caller who wants room for an outline or a
 * shadow has to pad first.
 */
#include "text.h"

#include <cstdio>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "det_math.h"

static const char *const FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

static const char *font_file(font f)
{
    switch (f) {
    case font::sans_condensed_bold:
        return "DejaVuSansCondensed-Bold.ttf";
    case font::sans_bold_oblique:
        return "DejaVuSans-BoldOblique.ttf";
    case font::sans_mono_bold:
        return "DejaVuSansMono-Bold.ttf";
    case font::serif_bold:
        return "DejaVuSerif-Bold.ttf";
    default:
        return "DejaVuSans-Bold.ttf";
    }
}

static FT_Library library()
{
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "mkmedia: FreeType does not start\n");
        std::exit(1);
    }
    return lib;
}

static FT_Face open_face(font f)
{
    // One slot per value of the font enum, indexed by that value; a new font needs a larger array
    // as well as a file name.
    static FT_Face faces[5] = {};
    FT_Face &face = faces[static_cast<int>(f)];
    if (!face) {
        std::string path = std::string(FONT_DIR) + font_file(f);
        if (FT_New_Face(library(), path.c_str(), 0, &face)) {
            std::fprintf(stderr, "mkmedia: cannot read the font %s (install fonts-dejavu-core)\n", path.c_str());
            std::exit(1);
        }
    }
    return face;
}

// Glyphs are laid on a canvas wide enough for any of our lines, then cropped.
alpha_mask render_text(font f, int pixel_size, const std::string &text, int spacing, int pad)
{
    FT_Face face = open_face(f);
    // The face is shared between calls, so the size has to be set on every render.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    // Each character gets its pixel size plus slack, with two spare characters for the margins:
    // size 20, no spacing and two letters give 96 x 40, with the baseline at row 30 and the pen
    // starting at column 10.
    int canvas_w = (pixel_size + spacing + 4) * static_cast<int>(text.size() + 2), canvas_h = pixel_size * 2;
    int baseline = pixel_size * 3 / 2;
    std::vector<uint8_t> canvas(static_cast<size_t>(canvas_w) * canvas_h, 0);
    int pen = pixel_size / 2;
    FT_UInt previous = 0;
    // Each byte is looked up as one character code, so multi-byte UTF-8 sequences are not joined;
    // unsigned char keeps codes above 127 positive.
    for (unsigned char ch : text) {
        FT_UInt glyph = FT_Get_Char_Index(face, ch);
        // Index 0 means no glyph, so neither the first letter nor a missing character is kerned.
        // FreeType gives kerning and advance in 1/64 pixel, hence the shifts by 6.
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k);
            pen += static_cast<int>(k.x >> 6);
        }
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING))
            continue;
        FT_GlyphSlot g = face->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; r++)
            for (unsigned c = 0; c < g->bitmap.width; c++) {
                int x = pen + g->bitmap_left + static_cast<int>(c), y = baseline - g->bitmap_top + static_cast<int>(r);
                if (x >= 0 && y >= 0 && x < canvas_w && y < canvas_h) {
                    uint8_t v = g->bitmap.buffer[r * static_cast<unsigned>(g->bitmap.pitch) + c];
                    uint8_t &d = canvas[static_cast<size_t>(y) * canvas_w + x];
                    // Neighbouring glyphs may overlap after kerning; the larger coverage wins, so
                    // an empty corner of one bitmap does not erase the ink of another.
                    if (v > d)
                        d = v;
                }
            }
        pen += static_cast<int>(g->advance.x >> 6) + spacing;
    }
    // The box starts inside out, so the first inked pixel sets all four edges and x1 stays -1 when
    // there is no ink.
    int x0 = canvas_w, y0 = canvas_h, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas_h; y++)
        for (int x = 0; x < canvas_w; x++)
            if (canvas[static_cast<size_t>(y) * canvas_w + x]) {
                x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
                y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
            }
    alpha_mask m;
    // Text without ink, such as spaces, yields only the padding: 2 * pad pixels each way, or an
    // empty mask when pad is 0.
    if (x1 < 0)
        return pad_mask(m, pad);
    m.w = x1 - x0 + 1, m.h = y1 - y0 + 1;
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            m.a[static_cast<size_t>(y) * m.w + x] = canvas[static_cast<size_t>(y + y0) * canvas_w + x + x0];
    return pad_mask(m, pad);
}

// Tries sizes downwards with a full render each, because the ink's extent is known only after
// drawing. Size 6 is the floor and is returned untested, so the text may still exceed the limits
// there.
int fit_text_size(font f, const std::string &text, int max_w, int max_h, int max_size, int spacing)
{
    for (int size = max_size; size > 6; size--) {
        alpha_mask m = render_text(f, size, text, spacing);
        if (m.w <= max_w && m.h <= max_h)
            return size;
    }
    return 6;
}

alpha_mask pad_mask(const alpha_mask &m, int pad)
{
    alpha_mask out;
    out.w = m.w + 2 * pad, out.h = m.h + 2 * pad;
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0);
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            out.a[static_cast<size_t>(y + pad) * out.w + x + pad] = m.a[static_cast<size_t>(y) * m.w + x];
    return out;
}

// Each pixel takes the largest coverage within the radius, softened at the rim.
alpha_mask grow_mask(const alpha_mask &m, int radius)
{
    alpha_mask out = m;
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            int best = 0;
            for (int dy = -radius; dy <= radius; dy++)
                for (int dx = -radius; dx <= radius; dx++) {
                    // Neighbours are read from m while results go to out, so growth does not feed
                    // on itself within a call.
                    int sx = x + dx, sy = y + dy, d2 = dx * dx + dy * dy;
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h || d2 > (radius + 1) * (radius + 1))
                        continue;
                    int v = m.a[static_cast<size_t>(sy) * m.w + sx];
                    // Offsets just past the radius count half: with radius 2, (2, 0) has d2 = 4
                    // and counts fully, (2, 1) has d2 = 5 and turns 255 into 127.
                    if (d2 > radius * radius)
                        v /= 2;
                    best = v > best ? v : best;
                }
            out.a[static_cast<size_t>(y) * m.w + x] = static_cast<uint8_t>(best);
        }
    return out;
}

// A box average along rows, then along columns, which equals a square box at far less cost;
// further passes bring it closer to a Gaussian. Ink spreads up to radius * passes pixels each way.
alpha_mask blur_mask(const alpha_mask &m, int radius, int passes)
{
    alpha_mask out = m;
    std::vector<uint8_t> tmp(out.a.size());
    for (int pass = 0; pass < passes; pass++)
        for (int axis = 0; axis < 2; axis++) {
            for (int y = 0; y < m.h; y++)
                for (int x = 0; x < m.w; x++) {
                    int sum = 0, n = 2 * radius + 1;
                    for (int d = -radius; d <= radius; d++) {
                        // Beyond the border the edge pixel is repeated, so the divisor stays n
                        // everywhere.
                        int sx = axis ? x : clamp_int(x + d, 0, m.w - 1), sy = axis ? clamp_int(y + d, 0, m.h - 1) : y;
                        sum += out.a[static_cast<size_t>(sy) * m.w + sx];
                    }
                    // Adding n / 2 rounds to nearest: with radius 1, a lone 255 between zeros
                    // becomes (255 + 1) / 3 = 85.
                    tmp[static_cast<size_t>(y) * m.w + x] = static_cast<uint8_t>((sum + n / 2) / n);
                }
            // The next axis or pass must read the finished result, so the buffers trade places
            // only after the whole mask is done.
            out.a.swap(tmp);
        }
    return out;
}
