// Softens a picture in place: every inner pixel becomes the mean of its four
// direct neighbours, channel by channel, truncated, so trails fade as they smear.
#include "effects/blur.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/screen.h"

namespace {

// Two pixels, each as four 16-bit channels (blue, green, red, top byte), in
// one vector the compiler keeps in a register; four pixels as their bytes and
// as two such pairs.
using pixel_pair = uint16_t __attribute__((vector_size(16)));
using group_bytes = uint8_t __attribute__((vector_size(16)));
using group_channels = uint16_t __attribute__((vector_size(32)));

static_assert(std::endian::native == std::endian::little, "a pixel's bytes are blue, green, red, top");
constexpr pixel_pair CHANNELS = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr pixel_pair ZERO = {};

// The inner pixels of a row, 1 to SCREEN_W - 2: groups of four, then a pair.
constexpr int INNER_GROUPS = (SCREEN_W - 2) / 4;
static_assert((SCREEN_W - 2) % 4 == 2, "the inner pixels are groups of four and one last pair");

struct pixel_group {
    pixel_pair first, second;
};

pixel_group widen(const uint32_t *four)
{
    group_bytes b;
    std::memcpy(&b, four, sizeof b);
    const group_channels c = __builtin_convertvector(b, group_channels);
    return {__builtin_shufflevector(c, c, 0, 1, 2, 3, 4, 5, 6, 7),
            __builtin_shufflevector(c, c, 8, 9, 10, 11, 12, 13, 14, 15)};
}

// The sum of the three neighbours other than the left one for four pixels.
pixel_group neighbours(const uint32_t *above, const uint32_t *row, const uint32_t *below, int x)
{
    const pixel_group r = widen(row + x + 1), d = widen(below + x), u = widen(above + x);
    return {(r.first + d.first + u.first) & CHANNELS, (r.second + d.second + u.second) & CHANNELS};
}

void narrow(pixel_pair first, pixel_pair second, uint32_t *four)
{
    const group_channels c =
        __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const group_bytes b = __builtin_convertvector(c, group_bytes);
    std::memcpy(four, &b, sizeof b);
}

void narrow(pixel_pair v, uint32_t *two)
{
    using pair_bytes = uint8_t __attribute__((vector_size(8)));
    const pair_bytes b = __builtin_convertvector(v, pair_bytes);
    std::memcpy(two, &b, sizeof b);
}

// [second pixel of a | second of a], [nothing | first of a], [second of a | first of b]
pixel_pair second_twice(pixel_pair a) { return __builtin_shufflevector(a, a, 4, 5, 6, 7, 4, 5, 6, 7); }
pixel_pair first_moved_up(pixel_pair a) { return __builtin_shufflevector(ZERO, a, 0, 1, 2, 3, 8, 9, 10, 11); }
pixel_pair across(pixel_pair a, pixel_pair b) { return __builtin_shufflevector(a, b, 4, 5, 6, 7, 8, 9, 10, 11); }

}  // namespace

// The picture is defined by visiting the columns left to right, each from top to
// bottom, writing back at once: a pixel sees its left and upper neighbours
// already blurred, its right and lower ones not yet. Visiting the rows top to
// bottom, each left to right, gives every pixel exactly the same four inputs,
// so that cache-friendly order is used, and S, the sum of the three
// neighbours other than the left one, is known for a whole row before it is
// started. The blurred left neighbour L is carried along the row four pixels
// at a time: with L1 = (S1 + L0) / 4, L2 = (S2 + L1) / 4 and so on, all
// truncated, L_k is (4^(k-1) S1 + ... + 4 S(k-1) + S_k + L0) / 4^k truncated,
// so the four pixels of a group depend on L0 alone. Each is formed scaled to
// a division by 256: the largest such sum, 85 * 765 + 255 = 65280, still fits
// a 16-bit channel.
void blur(BITMAP *buffer)
{
    const pixel_pair SCALE_01 = {64, 64, 64, 64, 16, 16, 16, 16}, SCALE_23 = {4, 4, 4, 4, 1, 1, 1, 1};
    for (int y = 1; y < SCREEN_H - 1; y++) {
        uint32_t *row = row32(buffer, y);
        const uint32_t *above = row32(buffer, y - 1), *below = row32(buffer, y + 1);
        const int last = 1 + 4 * INNER_GROUPS;
        const uint32_t first[4] = {row[0], row[0], 0, 0};
        pixel_pair left = widen(first).first & CHANNELS;
        for (int x = 1; x < last; x += 4) {
            const auto [a, b] = neighbours(above, row, below, x);
            const pixel_pair before_a = first_moved_up(a);
            const pixel_pair c01 = (a << 6) + (before_a << 4);
            const pixel_pair c23 = (b << 6) + (across(a, b) << 4) + (a << 2) + before_a;
            narrow((c01 + left * SCALE_01) >> 8, (c23 + left * SCALE_23) >> 8, row + x);
            left = second_twice((c23 + left) >> 8);
        }
        // The last pair: the second half of the four pixels that end the row's inner ones.
        const pixel_pair last_pair = neighbours(above, row, below, last - 2).second;
        narrow(((last_pair << 6) + (first_moved_up(last_pair) << 4) + left * SCALE_01) >> 8, row + last);
    }
}
