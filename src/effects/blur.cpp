// Softens a picture in place: every inner pixel becomes the mean of its four
// direct neighbours, channel by channel, truncated, so trails fade as they smear.
#include "effects/blur.h"

#include <cstdint>
#include <cstring>

#include "core/screen.h"

namespace {

constexpr uint32_t RED_BLUE = 0xFF00FF;
constexpr uint32_t GREEN = 0x00FF00;

// One row's channel sums, red and blue side by side in one word and green in
// another, the top bytes of the inputs masked away. A channel's sum below
// stays under 4 * 765 + 765 + 256 = 4096, so red never reaches into blue's 16
// bits and no sum leaves its word.
struct row_sums {
    uint32_t rb[SCREEN_W + 1], g[SCREEN_W + 1];
};

// For each column x: S, the sum of the three neighbours known before the row
// is touched (right, below, above); and 4 S(x+1) + S(x), which takes the left
// neighbour two pixels on at once (below). The loops run over whole rows, so
// the compiler makes vector code of them.
void sum_neighbours(const uint32_t *above, const uint32_t *row, const uint32_t *below, row_sums &s, row_sums &pair)
{
    uint32_t right[SCREEN_W] = {};
    std::memcpy(right, row + 1, (SCREEN_W - 1) * sizeof(uint32_t));
    for (int x = 0; x < SCREEN_W; x++) {
        s.rb[x] = (right[x] & RED_BLUE) + (below[x] & RED_BLUE) + (above[x] & RED_BLUE);
        s.g[x] = (right[x] & GREEN) + (below[x] & GREEN) + (above[x] & GREEN);
    }
    s.rb[SCREEN_W] = s.g[SCREEN_W] = 0;
    for (int x = 0; x < SCREEN_W; x++) {
        pair.rb[x] = 4 * s.rb[x + 1] + s.rb[x];
        pair.g[x] = 4 * s.g[x + 1] + s.g[x];
    }
}

}  // namespace

// The picture is defined by visiting the columns left to right, each from top to
// bottom, writing back at once: a pixel sees its left and upper neighbours
// already blurred, its right and lower ones not yet. Visiting the rows top to
// bottom, each left to right, gives every pixel exactly the same four inputs,
// so that cache-friendly order is used, and the three neighbours other than
// the left one are all known before a row is started. The blurred left
// neighbour L is carried along the row, two pixels at a time: with
// L1 = (S1 + L0) / 4 and L2 = (S2 + L1) / 4, both truncated, L2 is
// (4 S2 + S1 + L0) / 16 truncated, which halves the chain along the row.
void blur(BITMAP *buffer)
{
    static_assert((SCREEN_W - 2) % 2 == 0, "the inner pixels of a row go in pairs");
    row_sums s, pair;
    for (int y = 1; y < SCREEN_H - 1; y++) {
        uint32_t *row = row32(buffer, y);
        sum_neighbours(row32(buffer, y - 1), row, row32(buffer, y + 1), s, pair);
        uint32_t left_rb = row[0] & RED_BLUE, left_g = row[0] & GREEN;
        for (int x = 1; x < SCREEN_W - 1; x += 2) {
            row[x] = (((s.rb[x] + left_rb) >> 2) & RED_BLUE) | (((s.g[x] + left_g) >> 2) & GREEN);
            left_rb = ((pair.rb[x] + left_rb) >> 4) & RED_BLUE;
            left_g = ((pair.g[x] + left_g) >> 4) & GREEN;
            row[x + 1] = left_rb | left_g;
        }
    }
}
