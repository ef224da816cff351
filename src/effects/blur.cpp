// Softens a picture in place: every inner pixel becomes the mean of its four
// direct neighbours, channel by channel, truncated, so trails fade as they smear.
#include "effects/blur.h"

#include <cstdint>

#include "effects/frame.h"

namespace {

constexpr uint32_t RED_BLUE = 0xFF00FF;
constexpr uint32_t GREEN = 0x00FF00;

// Mean of four pixels per channel. Each channel sum fits in 10 bits, so red and
// blue add up side by side in one word without touching each other; the top
// byte of the inputs is masked away and comes out 0.
inline uint32_t mean4(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t rb = (a & RED_BLUE) + (b & RED_BLUE) + (c & RED_BLUE) + (d & RED_BLUE);
    uint32_t g = (a & GREEN) + (b & GREEN) + (c & GREEN) + (d & GREEN);
    return ((rb >> 2) & RED_BLUE) | ((g >> 2) & GREEN);
}

}  // namespace

// The picture is defined by visiting the columns left to right, each from top to
// bottom, writing back at once: a pixel sees its left and upper neighbours
// already blurred, its right and lower ones not yet. Visiting the rows top to
// bottom, each left to right, gives every pixel exactly the same four inputs,
// so that cache-friendly order is used.
void blur(BITMAP *buffer)
{
    for (int y = 1; y < FRAME_H - 1; y++) {
        const uint32_t *above = row32(buffer, y - 1);
        uint32_t *row = row32(buffer, y);
        const uint32_t *below = row32(buffer, y + 1);
        for (int x = 1; x < FRAME_W - 1; x++)
            row[x] = mean4(row[x - 1], row[x + 1], below[x], above[x]);
    }
}
