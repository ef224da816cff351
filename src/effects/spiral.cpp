// Twists a picture about the screen centre: each pixel samples the source at
// its own position turned by an angle inversely proportional to its distance
// from the centre, so the middle turns most and straight lines become spiral
// arms. Pixels whose source falls outside the picture get the mask colour.
#include "effects/spiral.h"

#include <cmath>
#include <cstdint>

#include "core/tables.h"
#include "effects/frame.h"

namespace {

constexpr int CENTRE_X = FRAME_W / 2;   // 160
constexpr int CENTRE_Y = FRAME_H / 2;   // 100
// The source window: columns 1 to 319, rows 1 to 199. A coordinate is tested
// before it is truncated (trunc(c) >= 1 exactly when c >= 1; trunc(c) <= 319
// exactly when c < 320), so no out-of-range value, infinity or NaN is ever
// converted to an int: every comparison with NaN is false, hence outside.
constexpr double FIRST_SOURCE = 1.0;
constexpr double END_X = FRAME_W;
constexpr double END_Y = FRAME_H;

struct turn {
    float cosinus2, sinus2;
};

// The quotients are formed in double from the two floats; the cosine and sine
// are taken in double and rounded to float. At the centre the distance is 0 and
// the angle is not finite: the pair is NaN, which the window test rejects.
inline turn turn_at(float cosi, float sini, float d)
{
    if (d == 0.0f)
        return {NAN, NAN};
    return {static_cast<float>(std::cos(double(cosi) / d)), static_cast<float>(std::sin(double(sini) / d))};
}

// One destination pixel, offset (a, b) from the centre, turned by t.
inline uint32_t sample(const BITMAP *bu, int a, int b, turn t)
{
    double x = (a * double(t.cosinus2) - b * double(t.sinus2)) + CENTRE_X;
    double y = (a * double(t.sinus2) + b * double(t.cosinus2)) + CENTRE_Y;
    if (!(x >= FIRST_SOURCE && x < END_X && y >= FIRST_SOURCE && y < END_Y))
        return MASK_COLOR_32;
    return row32(bu, static_cast<int>(y))[static_cast<int>(x)];
}

}  // namespace

// The turn depends on the distance alone, and `dist` depends only on |a| and
// |b|: the four pixels mirrored about the centre (160 +- a, 100 +- b) share one
// cosine and one sine, so each is evaluated once for all four (64,000 pixels,
// 16,261 distinct offsets). The mirrored pixel read is the one up and to the
// left of the centre, which exists for every offset.
void spi(BITMAP *bu, BITMAP *vs, float cosi, float sini)
{
    for (int b = 0; b <= CENTRE_Y; b++) {
        const float *dist_above = dist + (CENTRE_Y - b) * FRAME_W;
        uint32_t *above = row32(vs, CENTRE_Y - b);
        uint32_t *below = CENTRE_Y + b < FRAME_H && b > 0 ? row32(vs, CENTRE_Y + b) : nullptr;
        for (int a = 0; a <= CENTRE_X; a++) {
            turn t = turn_at(cosi, sini, dist_above[CENTRE_X - a]);
            above[CENTRE_X - a] = sample(bu, -a, -b, t);
            if (a > 0 && CENTRE_X + a < FRAME_W)
                above[CENTRE_X + a] = sample(bu, a, -b, t);
            if (below) {
                below[CENTRE_X - a] = sample(bu, -a, b, t);
                if (a > 0 && CENTRE_X + a < FRAME_W)
                    below[CENTRE_X + a] = sample(bu, a, b, t);
            }
        }
    }
}
