// Lights the height map with one point light. The light vector is compared with
// the local slope on each axis separately, so a flat map draws a square spot;
// slopes in the map shift the spot locally, which is what makes the relief
// visible. increase and decrease ramp a height map from frame to frame.
#include "effects/bump.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/screen.h"

namespace {

constexpr int SPOT_HALF = 127;  // the spot's half width, and its peak per axis
constexpr int LIGHT_SHIFT = 6;  // 127 * 127 >> 6 = 252, the brightest value
constexpr int MAX_SLOPE = 255;
// A light further than this beyond the screen lights nothing, whatever the
// slopes; pulling it in to this distance keeps the arithmetic far from overflow
// for any int position without changing a single output value.
constexpr int LIGHT_REACH = SPOT_HALF + MAX_SLOPE;

// In 16 bits: |slope - light| is at most 255 + LIGHT_REACH + SCREEN_W, and the
// product of two falloffs at most 127 * 127, so eight pixels share a vector.
inline int16_t falloff(int16_t slope, int16_t light)
{
    const int16_t d = static_cast<int16_t>(slope - light);
    return static_cast<int16_t>(std::max(SPOT_HALF - (d < 0 ? -d : d), 0));
}

// Raises a height by a step, saturating at 255, in byte arithmetic so that
// whole vectors of heights are raised at once: a step of 0 to 127 adds at most
// the room left above the height; a negative step cannot pass 255 and wraps
// below 0 as the int sum converted to a byte does.
template <bool NON_NEGATIVE>
struct ramp_up {
    uchar step;
    uchar operator()(uchar height) const
    {
        const uchar room = static_cast<uchar>(~height);
        return static_cast<uchar>(height + (NON_NEGATIVE ? std::min(step, room) : step));
    }
};

// Runs `apply` with the ramp for the step v, chosen once per call.
template <class F>
void with_ramp(char v, F apply)
{
    if (v >= 0)
        apply(ramp_up<true>{static_cast<uchar>(v)});
    else
        apply(ramp_up<false>{static_cast<uchar>(v)});
}

}  // namespace

// Each row is worked out in full width into a scratch row and its inner part
// copied out: the neighbours of columns 0 and 319 are the bytes next to the row
// (inside the map for rows 1 to 198), and the scratch row cannot overlap the
// map, so the loop runs over whole vectors.
void bump(uchar *s, uchar *dest, int i, int j)
{
    i = std::clamp(i, -LIGHT_REACH, SCREEN_W + LIGHT_REACH);
    j = std::clamp(j, -LIGHT_REACH, SCREEN_H + LIGHT_REACH);
    uchar lit[SCREEN_W];
    int16_t lx[SCREEN_W];  // the light vector's x, column by column
    for (int x = 0; x < SCREEN_W; x++)
        lx[x] = static_cast<int16_t>(x - i);
    for (int y = 1; y < SCREEN_H - 1; y++) {
        const uchar *row = s + y * SCREEN_W;
        const uchar *above = row - SCREEN_W;
        const uchar *below = row + SCREEN_W;
        const int16_t ly = static_cast<int16_t>(y - j);
        for (int x = 0; x < SCREEN_W; x++) {
            const int16_t c1 = falloff(static_cast<int16_t>(row[x - 1] - row[x + 1]), lx[x]);
            const int16_t c2 = falloff(static_cast<int16_t>(above[x] - below[x]), ly);
            lit[x] = static_cast<uchar>(static_cast<int16_t>(c1 * c2) >> LIGHT_SHIFT);
        }
        std::memcpy(dest + y * SCREEN_W + 1, lit + 1, SCREEN_W - 2);
    }
}

// Grows the relief out of the map: entries below the target picture rise by v
// (saturating at 255) and stop at the first value not below the target.
// A row of the target at a time goes through a scratch row, which cannot
// overlap the map, so the loop runs over whole vectors.
void increase(uchar *img, uchar *bu, char v)
{
    with_ramp(v, [img, bu](auto ramp) {
        uchar target[SCREEN_W];
        for (long row = 0; row < SCREEN_PIXELS; row += SCREEN_W) {
            std::memcpy(target, img + row, SCREEN_W);
            uchar *height = bu + row;
            for (int x = 0; x < SCREEN_W; x++)
                height[x] = target[x] > height[x] ? ramp(height[x]) : height[x];
        }
    });
}

// Flattens the relief: every entry rises by v and saturates at 255. The target
// picture is part of the interface but plays no part.
void decrease(uchar *, uchar *bu, char v)
{
    with_ramp(v, [bu](auto ramp) {
        for (long i = 0; i < SCREEN_PIXELS; i++)
            bu[i] = ramp(bu[i]);
    });
}
