#include "effects/spiral.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/tables.h"
#include "frames.h"
#include "named_cases.h"

namespace {

constexpr uint32_t MASK = MASK_COLOR_32;

class Spiral : public testing::Test {
protected:
    void SetUp() override { use_tables(); }
    bitmap_ptr bu = position_picture();
    bitmap_ptr vs = new_frame(0);
};

TEST_F(Spiral, ZeroTwistIsIdentityInsideTheWindow)
{
    spi(bu.get(), vs.get(), 0.0f, 0.0f);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) {
            bool masked = i == 0 || j == 0 || (i == 160 && j == 100);
            ASSERT_EQ(px(vs.get(), i, j), masked ? MASK : position_pixel(i, j)) << i << "," << j;
        }
}

// Coordinates that truncate to 0 from either side are outside: pixel (0, 50)
// turned a little either way lands at x = +-0.7, and a little further at x > 1.
struct edge_case {
    const char *name;
    float twist;  // cosi = sini
    bool masked;
    double low, high;  // the computed x lies strictly inside (low, high)
};

const edge_case column_zero_edge[] = {
    {"just_right_of_zero", 2.35f, true, 0.0, 1.0},
    {"just_left_of_zero", -2.35f, true, -1.0, 0.0},
    {"into_column_one", 3.5f, false, 1.0, 2.0},
};

class SpiralEdge : public testing::TestWithParam<edge_case> {
protected:
    void SetUp() override { use_tables(); }
};

TEST_P(SpiralEdge, PixelAtColumnZeroRow50)
{
    const edge_case &c = GetParam();
    const int a = -160, b = -50;
    float d = dist[50 * SCREEN_W];
    float co = float(std::cos(double(c.twist) / d)), si = float(std::sin(double(c.twist) / d));
    double x = a * double(co) - b * double(si) + 160.0;
    double y = a * double(si) + b * double(co) + 100.0;
    ASSERT_GT(x, c.low);
    ASSERT_LT(x, c.high);
    ASSERT_GT(y, 1.0);

    bitmap_ptr bu = position_picture(), vs = new_frame(0);
    spi(bu.get(), vs.get(), c.twist, c.twist);
    EXPECT_EQ(px(vs.get(), 0, 50), c.masked ? MASK : position_pixel(int(x), int(y)));
}

INSTANTIATE_TEST_SUITE_P(Spiral, SpiralEdge, testing::ValuesIn(column_zero_edge), case_name());

struct twist_case {
    const char *name;
    float cosi, sini;
};

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float HUGE_TWIST = std::numeric_limits<float>::max();

const twist_case twists[] = {
    {"zero", 0, 0},
    {"pure_rotation", 1.5f, 1.5f},
    {"scene_growing", 17, 34},
    {"scene_fixed", 8, 20},
    {"scene_last", 39, 78},
    {"negative", -5.25f, 3},
    {"large", 1000, -1000},
    {"very_large", 1e7f, 3e7f},
    {"huge", HUGE_TWIST, -HUGE_TWIST},
    {"infinite", INF, -INF},
    {"nan", NaN, 2},
};

class SpiralTwist : public testing::TestWithParam<twist_case> {
protected:
    void SetUp() override { use_tables(); }
};

TEST_P(SpiralTwist, CentreIsMasked)
{
    bitmap_ptr bu = position_picture(), vs = new_frame(0);
    spi(bu.get(), vs.get(), GetParam().cosi, GetParam().sini);
    EXPECT_EQ(px(vs.get(), 160, 100), MASK);
}

// Every pixel is the mask or a source pixel of columns 1..319 and rows 1..199.
TEST_P(SpiralTwist, SamplesOnlyTheWindow)
{
    bitmap_ptr bu = position_picture(), vs = new_frame(0xFFFFFFFF);
    spi(bu.get(), vs.get(), GetParam().cosi, GetParam().sini);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) {
            uint32_t p = px(vs.get(), i, j);
            if (p == MASK)
                continue;
            ASSERT_GE(pixel_x(p), 1) << i << "," << j;
            ASSERT_LE(pixel_x(p), 319) << i << "," << j;
            ASSERT_GE(pixel_y(p), 1) << i << "," << j;
            ASSERT_LE(pixel_y(p), 199) << i << "," << j;
        }
}

// Sharing one cosine and sine among the four mirrored pixels must not change
// a single pixel of the per-pixel evaluation.
TEST_P(SpiralTwist, SameAsThePerPixelLoop)
{
    bitmap_ptr bu = random_picture(41), vs = new_frame(0), expected = new_frame(0);
    spi(bu.get(), vs.get(), GetParam().cosi, GetParam().sini);
    literal_spi(bu.get(), expected.get(), GetParam().cosi, GetParam().sini);
    EXPECT_TRUE(same_pixels(vs.get(), expected.get()));
}

INSTANTIATE_TEST_SUITE_P(Spiral, SpiralTwist, testing::ValuesIn(twists), case_name());

// A twist that is not finite makes every angle non-finite: all outside.
const twist_case non_finite_twists[] = {
    {"infinite_cosine_term", INF, 2},
    {"infinite_sine_term", 3, -INF},
    {"nan_cosine_term", NaN, 0},
    {"nan_sine_term", 0, NaN},
};

class SpiralNonFinite : public SpiralTwist {};

TEST_P(SpiralNonFinite, MasksEveryPixel)
{
    bitmap_ptr bu = position_picture(), vs = new_frame(0);
    spi(bu.get(), vs.get(), GetParam().cosi, GetParam().sini);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++)
            ASSERT_EQ(px(vs.get(), i, j), MASK) << i << "," << j;
}

INSTANTIATE_TEST_SUITE_P(Spiral, SpiralNonFinite, testing::ValuesIn(non_finite_twists), case_name());

// A twist repeated from the last call gives the same picture as working it out
// afresh, also when a distance has changed between the two calls.
TEST(SpiralRepeated, SameTwistAgainAfterADistanceChanged)
{
    use_tables();
    bitmap_ptr bu = random_picture(43), vs = new_frame(0), expected = new_frame(0);
    const int changed = 37 * SCREEN_W + 101;
    const float kept = dist[changed];
    spi(bu.get(), vs.get(), 8, 20);
    dist[changed] = kept * 0.5f;
    spi(bu.get(), vs.get(), 8, 20);
    literal_spi(bu.get(), expected.get(), 8, 20);
    dist[changed] = kept;
    EXPECT_TRUE(same_pixels(vs.get(), expected.get()));
    spi(bu.get(), vs.get(), 8, 20);
    literal_spi(bu.get(), expected.get(), 8, 20);
    EXPECT_TRUE(same_pixels(vs.get(), expected.get()));
}

}  // namespace
