/*
 * Checks the two picture warps, de and de2, which fill each destination pixel from a source pixel
 * chosen by an amplitude fac and a phase t. The source is mostly a position picture, whose pixels
 * tell their own coordinates, so a result shows where it was fetched from. Amplitudes go from zero
 * through the normal domain to the limits of int, with exact expectations as long as they can be
 * computed by hand and range checks after that.
 */
#include "effects/defo.h"

#include <climits>

#include <gtest/gtest.h>

#include "frames.h"
#include "named_cases.h"

namespace {

using warp = void (*)(BITMAP *, BITMAP *, int, int);

// The effect is a function pointer, so that one test body serves both warps.
struct warp_case {
    const char *name;
    warp effect;
    int fac, t;
};

class Deformation : public testing::TestWithParam<warp_case> {
protected:
    // Runs before each test body, so a single case picked with a filter has its tables too.
    void SetUp() override { use_tables(); }
};

// At zero amplitude both warps shift the picture by one column and one row,
// wrapping with periods 319 and 199.
class ZeroAmplitude : public Deformation {};

// The source of column i is (i + 320) % 319, which is (i + 1) % 319, and rows do the same with 200
// and 199. With an amplitude of 0 the phase t must make no difference, hence the varied t in the
// cases.
TEST_P(ZeroAmplitude, ShiftsByOneWithThe319And199Wrap)
{
    const warp_case &c = GetParam();
    bitmap_ptr src = position_picture(), dest = new_frame(0);
    c.effect(src.get(), dest.get(), 0, c.t);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++)
            ASSERT_EQ(px(dest.get(), i, j), position_pixel((i + 1) % 319, (j + 1) % 199)) << i << "," << j;
    // The loop's formula spelled out where it wraps: column 318 takes (318 + 1) % 319 = 0 and
    // column 319 takes 1. The source's own column 319 and row 199 are therefore never shown.
    EXPECT_EQ(px(dest.get(), 318, 5), position_pixel(0, 6));
    EXPECT_EQ(px(dest.get(), 319, 5), position_pixel(1, 6));
    EXPECT_EQ(px(dest.get(), 5, 198), position_pixel(6, 0));
    EXPECT_EQ(px(dest.get(), 5, 199), position_pixel(6, 1));
}

const warp_case zero_amplitude[] = {
    {"de_t0", de, 0, 0},   {"de_t1", de, 0, 1},     {"de_t254", de, 0, 254},   {"de_t5000", de, 0, 5000},
    {"de2_t0", de2, 0, 0}, {"de2_t77", de2, 0, 77}, {"de2_t255", de2, 0, 255},
};

INSTANTIATE_TEST_SUITE_P(Defo, ZeroAmplitude, testing::ValuesIn(zero_amplitude), case_name());

// The phase repeats every 255 steps of t; and inside the documented domain the
// result is that of the plain per-pixel loop.
class InsideTheDomain : public Deformation {};

// The period is 255 and not 256, so the phase 100000 of "de_large_phase" equals 100000 - 392 * 255
// = 40.
TEST_P(InsideTheDomain, PhaseRepeatsEvery255)
{
    const warp_case &c = GetParam();
    bitmap_ptr src = position_picture(), a = new_frame(0), b = new_frame(0);
    c.effect(src.get(), a.get(), c.fac, c.t);
    c.effect(src.get(), b.get(), c.fac, c.t + 255);
    EXPECT_TRUE(same_pixels(a.get(), b.get()));
}

TEST_P(InsideTheDomain, SameAsThePlainLoop)
{
    const warp_case &c = GetParam();
    // Noise instead of a smooth picture, so that a fetch from a neighbouring pixel is very likely
    // to change the result.
    bitmap_ptr src = random_picture(31), dest = new_frame(0), expected = new_frame(0);
    c.effect(src.get(), dest.get(), c.fac, c.t);
    (c.effect == de ? literal_de : literal_de2)(src.get(), expected.get(), c.fac, c.t);
    EXPECT_TRUE(same_pixels(dest.get(), expected.get()));
}

TEST_P(InsideTheDomain, WritesEveryPixel)
{
    const warp_case &c = GetParam();
    // The fill value marks pixels that were not written. This relies on the position picture
    // having no pixel of that value.
    bitmap_ptr src = position_picture(), dest = new_frame(0xFFFFFFFF);
    c.effect(src.get(), dest.get(), c.fac, c.t);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++)
            ASSERT_NE(px(dest.get(), i, j), 0xFFFFFFFFu) << i << "," << j;
}

// The cases named after limits mark the domain: fac from -200 to 200 for de and from -20000 to
// 20000 for de2.
const warp_case inside_domain[] = {
    {"de_small", de, 7, 3},
    {"de_negative", de, -13, 100},
    {"de_upper_limit", de, 200, 40},
    {"de_lower_limit", de, -200, 254},
    {"de_large_phase", de, 57, 100000},
    {"de2_small", de2, 150, 9},
    {"de2_negative", de2, -999, 31},
    {"de2_upper_limit", de2, 20000, 2},
    {"de2_lower_limit", de2, -20000, 200},
    {"de2_large_phase", de2, 1234, 99999},
};

INSTANTIATE_TEST_SUITE_P(Defo, InsideTheDomain, testing::ValuesIn(inside_domain), case_name());

// Beyond the domain the indices are reduced with a non-negative remainder, so
// every pixel comes from columns 0..318 and rows 0..198 of the source (the
// sanitizer build proves nothing outside is read).
struct far_case {
    const char *name;
    warp effect;
    int fac, t;
    int source_x, source_y;  // where dest(0, 0) comes from
};

// de2 divides fac by 100 before adding its offsets, so 2000000 gives 20000 + 200 = 20200 for the
// row. The negative cases matter because % in C++ keeps the sign: -9680 % 319 is -110, and only
// adding 319 gives the column 209.
const far_case beyond_domain[] = {
    // de, t = 0, row 0: h = 10000 + 320, k = 10320 mod 319 = 112; l = 10200 mod 199 = 51.
    {"de_fac_10000", de, 10000, 0, 112, 51},
    // h = -9680, k = -9680 + 31 * 319 = 209; l = -9800 + 50 * 199 = 150.
    {"de_fac_minus_10000", de, -10000, 0, 209, 150},
    // de2, t = 0: l = 20200 mod 199 = 101; k = 20320 mod 319 = 223.
    {"de2_fac_2000000", de2, 2000000, 0, 223, 101},
    // l = -19800 + 100 * 199 = 100; k = -19680 + 62 * 319 = 98.
    {"de2_fac_minus_2000000", de2, -2000000, 0, 98, 100},
    // t = -255 is the same phase as t = 0.
    {"de_negative_phase", de, 10000, -255, 112, 51},
    {"de2_negative_phase", de2, -2000000, -510, 98, 100},
};

// Not derived from Deformation, whose parameter type is warp_case, so it repeats the set-up for
// far_case.
class BeyondTheDomain : public testing::TestWithParam<far_case> {
protected:
    void SetUp() override { use_tables(); }
};

TEST_P(BeyondTheDomain, NonNegativeRemainders)
{
    const far_case &c = GetParam();
    bitmap_ptr src = position_picture(), dest = new_frame(0);
    c.effect(src.get(), dest.get(), c.fac, c.t);
    EXPECT_EQ(px(dest.get(), 0, 0), position_pixel(c.source_x, c.source_y));
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) {
            uint32_t p = px(dest.get(), i, j);
            // Strictly below the periods 319 and 199, not merely inside the 320 x 200 picture: the
            // last column and row must not turn up here either.
            ASSERT_LT(pixel_x(p), 319) << i << "," << j;
            ASSERT_LT(pixel_y(p), 199) << i << "," << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Defo, BeyondTheDomain, testing::ValuesIn(beyond_domain), case_name());

// Adding an offset such as 320 to INT_MAX does not fit in an int, so these cases exercise the
// arithmetic before the remainder is taken. They expect no particular source pixel, only one
// within the periods.
const warp_case extremes[] = {
    {"de_int_max", de, INT_MAX, INT_MAX},
    {"de_int_min", de, INT_MIN, INT_MIN},
    {"de2_int_max", de2, INT_MAX, INT_MIN},
    {"de2_int_min", de2, INT_MIN, INT_MAX},
};

class Extremes : public Deformation {};

TEST_P(Extremes, StayInsideTheSource)
{
    const warp_case &c = GetParam();
    bitmap_ptr src = position_picture(), dest = new_frame(0xFFFFFFFF);
    c.effect(src.get(), dest.get(), c.fac, c.t);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) {
            uint32_t p = px(dest.get(), i, j);
            ASSERT_LT(pixel_x(p), 319) << i << "," << j;
            ASSERT_LT(pixel_y(p), 199) << i << "," << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Defo, Extremes, testing::ValuesIn(extremes), case_name());

}  // namespace
