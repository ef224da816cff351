/*
 * Does arithmetic on packed colours and paints with it. Colours are split into int channels,
 * brought into 0..255 and packed again, because rgb() shifts its arguments without masking them.
 * Blending a pixel rests on mix, adding light on scale and then add, and the gradient on ramp,
 * which itself calls mix.
 */
#include "picture.h"

#include "det_math.h"

picture make_picture(int w, int h, uint32_t fill)
{
    picture p;
    p.w = w, p.h = h;
    p.px.assign(static_cast<size_t>(w) * h, fill);
    return p;
}

// Division truncates towards zero, so the 127 takes the sign of b - a to round alike both ways: at
// t = 128, 0 to 10 and 10 to 0 both give 5.
static int mix_channel(int a, int b, int t) { return a + ((b - a) * t + (b >= a ? 127 : -127)) / 255; }

uint32_t mix(uint32_t a, uint32_t b, int t)
{
    t = clamp_int(t, 0, 255);
    return rgb(mix_channel(red(a), red(b), t), mix_channel(green(a), green(b), t), mix_channel(blue(a), blue(b), t));
}

uint32_t scale(uint32_t c, int k)
{
    return rgb(clamp_int(red(c) * k >> 8, 0, 255), clamp_int(green(c) * k >> 8, 0, 255),
               clamp_int(blue(c) * k >> 8, 0, 255));
}

uint32_t add(uint32_t a, uint32_t b)
{
    return rgb(clamp_int(red(a) + red(b), 0, 255), clamp_int(green(a) + green(b), 0, 255),
               clamp_int(blue(a) + blue(b), 0, 255));
}

void blend_pixel(picture &p, int x, int y, uint32_t c, int alpha)
{
    if (x < 0 || y < 0 || x >= p.w || y >= p.h || alpha <= 0)
        return;
    uint32_t &d = p.px[static_cast<size_t>(y) * p.w + x];
    d = mix(d, c, alpha);
}

void add_pixel(picture &p, int x, int y, uint32_t c, int amount)
{
    if (x < 0 || y < 0 || x >= p.w || y >= p.h || amount <= 0)
        return;
    uint32_t &d = p.px[static_cast<size_t>(y) * p.w + x];
    // Full strength is 256 here, not 255 as for alpha, because scale divides by 256.
    d = add(d, scale(c, clamp_int(amount, 0, 256)));
}

uint32_t ramp(const std::vector<colour_stop> &stops, int t)
{
    t = clamp_int(t, 0, 255);
    for (size_t i = 1; i < stops.size(); i++)
        if (t <= stops[i].at) {
            // With stops at 0 and 100, t = 50 becomes 50 * 255 / 100 = 127. If the first two stops
            // coincide the span is 0, and the second colour is taken instead of dividing.
            int span = stops[i].at - stops[i - 1].at;
            return mix(stops[i - 1].colour, stops[i].colour, span ? (t - stops[i - 1].at) * 255 / span : 255);
        }
    // Needs at least one stop; a single stop skips the loop and gives its colour for any t.
    return stops.back().colour;
}

void vertical_gradient(picture &p, const std::vector<colour_stop> &stops)
{
    for (int y = 0; y < p.h; y++) {
        uint32_t c = ramp(stops, p.h > 1 ? y * 255 / (p.h - 1) : 0);
        for (int x = 0; x < p.w; x++)
            p.px[static_cast<size_t>(y) * p.w + x] = c;
    }
}

void overlay(picture &dst, const picture &src, int x, int y)
{
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            uint32_t c = src.px[static_cast<size_t>(j) * src.w + i];
            int dx = x + i, dy = y + j;
            if (c != MASK_COLOR && dx >= 0 && dy >= 0 && dx < dst.w && dy < dst.h)
                dst.px[static_cast<size_t>(dy) * dst.w + dx] = c;
        }
}
