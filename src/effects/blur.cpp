// Softens a picture in place: every inner pixel becomes the mean of its four
// direct neighbours, channel by channel, truncated, so trails fade as they smear.
#include "effects/blur.h"

#include <cstdint>

#include "core/screen.h"

namespace {

constexpr uint32_t RED_BLUE = 0xFF00FF;
constexpr uint32_t GREEN = 0x00FF00;

// Per-channel sums of pixels. Each channel sum of four fits in 10 bits, so red
// and blue add up side by side in one word without touching each other; the top
// bytes of the inputs are masked away.
struct channel_sums {
    uint32_t rb, g;
};

inline channel_sums sum3(uint32_t a, uint32_t b, uint32_t c)
{
    return {(a & RED_BLUE) + (b & RED_BLUE) + (c & RED_BLUE), (a & GREEN) + (b & GREEN) + (c & GREEN)};
}

// The mean of the four, truncated per channel; the top byte comes out 0.
inline uint32_t mean_with(channel_sums three, uint32_t fourth)
{
    return (((three.rb + (fourth & RED_BLUE)) >> 2) & RED_BLUE) | (((three.g + (fourth & GREEN)) >> 2) & GREEN);
}

}  // namespace

// The picture is defined by visiting the columns left to right, each from top to
// bottom, writing back at once: a pixel sees its left and upper neighbours
// already blurred, its right and lower ones not yet. Visiting the rows top to
// bottom, each left to right, gives every pixel exactly the same four inputs,
// so that cache-friendly order is used. The blurred left neighbour is carried
// from pixel to pixel and added last, which keeps the chain between pixels short.
void blur(BITMAP *buffer)
{
    for (int y = 1; y < SCREEN_H - 1; y++) {
        const uint32_t *above = row32(buffer, y - 1);
        uint32_t *row = row32(buffer, y);
        const uint32_t *below = row32(buffer, y + 1);
        uint32_t left = row[0];
        for (int x = 1; x < SCREEN_W - 1; x++) {
            left = mean_with(sum3(row[x + 1], below[x], above[x]), left);
            row[x] = left;
        }
    }
}
