/*
 * Checks a blur that works in place, where each inner pixel becomes the truncated average of its
 * left, right, upper and lower neighbours, channel by channel. Since the pass overwrites the
 * picture it reads, the order of the pixels is part of the result: the left and upper neighbours
 * are already blurred, the other two are not. Small hand-computed cases pin down this order, the
 * borders and the top byte, and a comparison with literal_blur() covers whole noisy pictures.
 */
#include "effects/blur.h"

#include <gtest/gtest.h>

#include "frames.h"
#include "named_cases.h"

namespace {

struct spread_case {
    const char *name;
    int x, y;
    // The value of one colour channel. Multiplying it by 0x010101 copies it into all three, so 63
    // stands for the pixel 0x3F3F3F.
    unsigned channel;
};

// One white pixel at (100, 100) in black, after one pass. The pixels left of and
// above it see it before it changes; the others see already blurred values.
const spread_case white_pixel_spread[] = {
    {"left_reads_it_as_right_neighbour", 99, 100, 63},
    {"above_reads_it_as_lower_neighbour", 100, 99, 63},
    {"itself_from_blurred_left_and_above", 100, 100, 31},
    {"below_left", 99, 101, 15},
    {"above_right", 101, 99, 15},
    {"right", 101, 100, 11},
    {"below", 100, 101, 11},
    {"below_right", 101, 101, 5},
};

// The values follow from the order: (99, 100) gets 255 / 4 = 63, and so does (100, 99). The white
// pixel then sees two 63s and becomes 126 / 4 = 31. To its right, 31 from the left and 15 from
// above give 46 / 4 = 11.
class BlurSpread : public testing::TestWithParam<spread_case> {};

TEST_P(BlurSpread, SingleWhitePixel)
{
    bitmap_ptr b = new_frame(0);
    px(b.get(), 100, 100) = 0xFFFFFF;
    blur(b.get());
    const spread_case &c = GetParam();
    EXPECT_EQ(px(b.get(), c.x, c.y), c.channel * 0x010101u);
}

INSTANTIATE_TEST_SUITE_P(Blur, BlurSpread, testing::ValuesIn(white_pixel_spread), case_name());

// Row 99 and column 99 are left out because they read the white pixel as their lower or right
// neighbour. Farther up or left, a pixel has only black neighbours at the time it is computed.
TEST(Blur, NothingAboveOrLeftOfTheWhitePixelChanges)
{
    bitmap_ptr b = new_frame(0);
    px(b.get(), 100, 100) = 0xFFFFFF;
    blur(b.get());
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if (y < 99 || x < 99) {
                ASSERT_EQ(px(b.get(), x, y), 0u) << x << "," << y;
            }
}

struct uniform_case {
    const char *name;
    uint32_t colour;
};

// "ones" fails if the neighbours are divided before they are added, as 1 / 4 is 0. "mask" fails if
// a channel's sum, up to 4 * 255 = 1020, spills into the empty green between red and blue.
const uniform_case uniform_pictures[] = {
    {"black", 0x000000}, {"ones", 0x010101}, {"white", 0xFFFFFF}, {"mixed", 0x12AB7F}, {"mask", 0xFF00FF},
};

class BlurUniform : public testing::TestWithParam<uniform_case> {};

TEST_P(BlurUniform, StaysUnchanged)
{
    bitmap_ptr b = new_frame(GetParam().colour);
    blur(b.get());
    bitmap_ptr expected = new_frame(GetParam().colour);
    EXPECT_TRUE(same_pixels(b.get(), expected.get()));
}

INSTANTIATE_TEST_SUITE_P(Blur, BlurUniform, testing::ValuesIn(uniform_pictures), case_name());

TEST(Blur, BordersNeverChange)
{
    // The same seed must give the same picture, which makes the second call a copy of the first
    // from before the blur.
    bitmap_ptr b = random_picture(1);
    bitmap_ptr before = random_picture(1);
    blur(b.get());
    for (int x = 0; x < SCREEN_W; x++) {
        EXPECT_EQ(px(b.get(), x, 0), px(before.get(), x, 0));
        EXPECT_EQ(px(b.get(), x, SCREEN_H - 1), px(before.get(), x, SCREEN_H - 1));
    }
    for (int y = 0; y < SCREEN_H; y++) {
        EXPECT_EQ(px(b.get(), 0, y), px(before.get(), 0, y));
        EXPECT_EQ(px(b.get(), SCREEN_W - 1, y), px(before.get(), SCREEN_W - 1, y));
    }
}

TEST(Blur, TopByteOfInnerPixelsCleared)
{
    bitmap_ptr b = new_frame(0xFF123456);
    blur(b.get());
    for (int y = 1; y < SCREEN_H - 1; y++)
        for (int x = 1; x < SCREEN_W - 1; x++)
            ASSERT_EQ(px(b.get(), x, y), 0x123456u) << x << "," << y;
}

// The rows-first loop must give exactly the picture of the column-by-column pass,
// over repeated passes of a noisy picture (top bytes set).
TEST(Blur, SameAsTheColumnByColumnPass)
{
    bitmap_ptr b = random_picture(7);
    bitmap_ptr expected = random_picture(7);
    // Each pass works on the output of the one before, so a small difference would carry on and
    // spread.
    for (int pass = 0; pass < 3; pass++) {
        blur(b.get());
        literal_blur(expected.get());
        ASSERT_TRUE(same_pixels(b.get(), expected.get())) << "pass " << pass;
    }
}

}  // namespace
