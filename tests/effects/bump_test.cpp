/*
 * Checks the bump lighting, which turns a height map into brightness around a light, and the two
 * ramps that raise a height map in place step by step. Lighting depends on the differences between
 * neighbouring heights, so flat maps isolate the shape of the spot and sloped maps show how it
 * moves. Hand-computed values cover the edges and extremes, while literal_bump() and a small int
 * rule serve as references on random maps.
 */
#include "effects/bump.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "named_cases.h"

namespace {

constexpr int at(int x, int y) { return y * SCREEN_W + x; }

// With equal heights everywhere all slopes are zero, so only the distance to the light counts.
std::vector<uchar> flat_map(uchar height) { return std::vector<uchar>(SCREEN_PIXELS, height); }

struct spot_case {
    const char *name;
    int x, y;
    int value;
};

// A flat map lit from (160, 100): a square spot, 252 at the light, falling off
// linearly along each axis, the two falloffs multiplied.
const spot_case flat_spot[] = {
    {"at_the_light", 160, 100, 252},
    {"one_right", 161, 100, 250},
    {"one_left", 159, 100, 250},
    {"one_below", 160, 101, 250},
    {"diagonal", 161, 101, (126 * 126) >> 6},
    {"edge_of_the_spot", 286, 100, (1 * 127) >> 6},
    {"beyond_the_spot", 287, 100, 0},
    {"far_right", 318, 100, 0},
    {"far_left", 33, 100, 0},
};

class BumpSpot : public testing::TestWithParam<spot_case> {};

// On a flat map the value is (127 - |dx|) * (127 - |dy|) >> 6, and 0 once either distance reaches
// 127. At the light that is 16129 >> 6 = 252; one column aside it is 126 * 127 = 16002, giving
// 250.
TEST_P(BumpSpot, FlatMapOfAnyHeight)
{
    // Three heights, one result: only differences of height may matter, not the height itself.
    for (uchar height : {uchar(0), uchar(77), uchar(255)}) {
        std::vector<uchar> s = flat_map(height), dest(SCREEN_PIXELS, 0);
        bump(s.data(), dest.data(), 160, 100);
        EXPECT_EQ(dest[at(GetParam().x, GetParam().y)], GetParam().value) << "height " << int(height);
    }
}

INSTANTIATE_TEST_SUITE_P(Bump, BumpSpot, testing::ValuesIn(flat_spot), case_name());

// On the light's own row the vertical factor is at its full 127, so any value here would come from
// the horizontal one. That one is 0 at column 287 and must not come back beyond it.
TEST(Bump, ZeroAlongRow100BeyondTheSpot)
{
    std::vector<uchar> s = flat_map(9), dest(SCREEN_PIXELS, 0);
    bump(s.data(), dest.data(), 160, 100);
    for (int x = 287; x < SCREEN_W - 1; x++)
        EXPECT_EQ(dest[at(x, 100)], 0) << x;
}

// A slope shifts the spot: on a map that climbs by one per column the left
// neighbour is 2 below the right one, so the brightest pixel moves 2 left.
TEST(Bump, SlopeShiftsTheSpot)
{
    std::vector<uchar> s(SCREEN_PIXELS), dest(SCREEN_PIXELS, 0);
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            s[at(x, y)] = uchar(x);  // wraps beyond column 255, far from the light
    bump(s.data(), dest.data(), 160, 100);
    // Pixel 158 is 2 columns left of the light and the slope makes up for exactly that. Pixel 160
    // ends up 2 columns off instead, hence the factor 127 - 2 = 125.
    EXPECT_EQ(dest[at(158, 100)], 252);
    EXPECT_EQ(dest[at(160, 100)], (125 * 127) >> 6);
}

struct far_light_case {
    const char *name;
    int i, j;
    bool beyond_any_slope;  // so far that no slope (at most 255) brings the spot in
};

// For "just_out_of_reach" the light is at column 701. From the last inner column, 318, a slope of
// 255 still leaves 701 - 318 - 255 = 128 columns, and the spot is dark from 127 on. The INT_MIN
// and INT_MAX cases have distances that do not fit in an int.
const far_light_case lights_outside[] = {
    {"above_left", -200, -200, false},
    {"below_right", 800, 600, true},
    {"just_out_of_reach", 318 + 127 + 255 + 1, 100, true},
    {"int_min", INT_MIN, INT_MIN, true},
    {"int_max", INT_MAX, INT_MAX, true},
    {"mixed_extremes", INT_MIN, INT_MAX, true},
};

class BumpFarLight : public testing::TestWithParam<far_light_case> {};

TEST_P(BumpFarLight, LeavesTheInteriorDark)
{
    std::vector<std::vector<uchar>> maps = {flat_map(40)};
    // The light at (-200, -200) is only 201 columns from pixel (1, 1), which a steep slope on a
    // random map could bridge, so that case is tried on the flat map alone.
    if (GetParam().beyond_any_slope)
        maps.push_back(random_map(3));
    for (std::vector<uchar> &s : maps) {
        std::vector<uchar> dest(SCREEN_PIXELS, 0);
        bump(s.data(), dest.data(), GetParam().i, GetParam().j);
        ASSERT_EQ(dest, std::vector<uchar>(SCREEN_PIXELS, 0)) << (s == maps[0] ? "flat map" : "random map");
    }
}

// The steepest slope brings a light 255 columns away right back onto a pixel.
TEST(Bump, SteepSlopeReachesAFarLight)
{
    std::vector<uchar> s = flat_map(0), dest(SCREEN_PIXELS, 0);
    // This height is the left neighbour of pixel (300, 100), whose right neighbour is 0. The
    // difference of 255 cancels the distance to the light at column 45, so the pixel gets the full
    // 252.
    s[100 * SCREEN_W + 299] = 255;  // pixel (300, 100) sees Px = 255
    bump(s.data(), dest.data(), 300 - 255, 100);
    EXPECT_EQ(dest[100 * SCREEN_W + 300], 252);
}

INSTANTIATE_TEST_SUITE_P(Bump, BumpFarLight, testing::ValuesIn(lights_outside), case_name());

// A border pixel lacks a neighbour on at least one side, so it has no slope to light. The fill
// value 0xAB shows any write, even one of zero.
TEST(Bump, BorderIsNeverWritten)
{
    std::vector<uchar> s = random_map(5), dest(SCREEN_PIXELS, 0xAB);
    bump(s.data(), dest.data(), 10, 10);
    for (int x = 0; x < SCREEN_W; x++) {
        EXPECT_EQ(dest[at(x, 0)], 0xAB);
        EXPECT_EQ(dest[at(x, SCREEN_H - 1)], 0xAB);
    }
    for (int y = 0; y < SCREEN_H; y++) {
        EXPECT_EQ(dest[at(0, y)], 0xAB);
        EXPECT_EQ(dest[at(SCREEN_W - 1, y)], 0xAB);
    }
}

TEST(Bump, SameAsThePlainLoopOnARandomMap)
{
    std::vector<uchar> s = random_map(11);
    // Lights inside the picture, in its corner and outside it on both axes. The first element
    // names std::pair so that the type of the bare braces after it can be deduced.
    for (auto [i, j] : {std::pair{160, 100}, {280, 100}, {40, 20}, {0, 0}, {-100, 300}, {500, -50}}) {
        std::vector<uchar> dest(SCREEN_PIXELS, 0), expected(SCREEN_PIXELS, 0);
        bump(s.data(), dest.data(), i, j);
        literal_bump(s.data(), expected.data(), i, j);
        EXPECT_EQ(dest, expected) << "light " << i << "," << j;
    }
}

struct ramp_case {
    const char *name;
    bool grow;  // increase, else decrease
    // start fills the map that is ramped, target the picture it is ramped towards.
    uchar start, target;
    char v;
    // Its length also sets the number of calls. Repeated values at the end show that the entry
    // stays put once it has arrived.
    std::vector<int> after_each_call;
};

// In the first case 8 is still below 10, so it takes one more full step to 12 and then rests. An
// overshoot of less than one step is thus expected. Near the top, 253 + 4 = 257 is held at 255. In
// spite of its name, decrease() raises entries as well, whatever their target.
const ramp_case ramps[] = {
    {"increase_by_4_stops_at_the_first_value_not_below", true, 0, 10, 4, {4, 8, 12, 12, 12}},
    {"increase_by_1_stops_at_the_target", true, 7, 9, 1, {8, 9, 9}},
    {"increase_saturates", true, 253, 255, 4, {255, 255}},
    {"increase_leaves_an_entry_above_its_target", true, 200, 100, 4, {200, 200}},
    {"increase_leaves_an_entry_at_its_target", true, 100, 100, 4, {100, 100}},
    {"decrease_saturates_at_255_not_wrapping", false, 253, 0, 4, {255, 255}},
    {"decrease_lifts_every_entry", false, 0, 255, 1, {1, 2, 3}},
    {"decrease_ignores_the_target", false, 250, 0, 4, {254, 255}},
};

class Ramp : public testing::TestWithParam<ramp_case> {};

TEST_P(Ramp, EntryAfterEachCall)
{
    const ramp_case &c = GetParam();
    std::vector<uchar> img(SCREEN_PIXELS, c.target), bu(SCREEN_PIXELS, c.start);
    for (size_t call = 0; call < c.after_each_call.size(); call++) {
        if (c.grow)
            increase(img.data(), bu.data(), c.v);
        else
            decrease(img.data(), bu.data(), c.v);
        // The first and the last entry are both checked, so a loop that starts late or ends early
        // is noticed.
        EXPECT_EQ(bu[0], c.after_each_call[call]) << "call " << call + 1;
        EXPECT_EQ(bu[SCREEN_PIXELS - 1], c.after_each_call[call]) << "call " << call + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Bump, Ramp, testing::ValuesIn(ramps), case_name());

TEST(Ramp, IncreaseNeverLowersAnEntry)
{
    std::vector<uchar> img = random_map(21), bu = random_map(22);
    std::vector<uchar> before = bu;
    increase(img.data(), bu.data(), 4);
    for (int p = 0; p < SCREEN_PIXELS; p++) {
        ASSERT_GE(bu[p], before[p]) << p;
        // An entry at or above its target must stay exactly as it was, not merely avoid sinking.
        if (before[p] >= img[p]) {
            ASSERT_EQ(bu[p], before[p]) << p;
        }
    }
}

TEST(Ramp, DecreaseFlattensAnyMapWithinItsBound)
{
    std::vector<uchar> bu = random_map(23);
    // 255 / 4 rounded up is 64 calls. An entry of 0 stands at 252 after 63 calls and needs the
    // last one to reach 255.
    for (int call = 0; call < (255 + 3) / 4; call++)
        decrease(nullptr, bu.data(), 4);  // the target picture is never read
    EXPECT_EQ(bu, std::vector<uchar>(SCREEN_PIXELS, 255));
}

// Every step the signed byte can hold, on random maps, against the int rule:
// bu + v, 255 when that passes 255, converted to a byte (a negative step
// wraps below 0).
TEST(Ramp, AnyStepFollowsTheIntRule)
{
    // h + v is computed as an int, so the check against 255 sees the true sum: 200 + 100 = 300
    // gives 255. A negative sum passes the check and wraps in the conversion: 0 - 128 becomes 128.
    auto rule = [](uchar h, char v) {
        int raised = h + v;
        return raised > 255 ? uchar(255) : uchar(raised);
    };
    const std::vector<uchar> img = random_map(31), start = random_map(32);
    for (int v = -128; v <= 127; v++) {
        // Fresh copies for each step, so that no step builds on the result of another.
        std::vector<uchar> grown = start, lifted = start;
        // increase() takes a non-const pointer for the target picture. The same img serves all 256
        // steps, so the test relies on it being left as it is.
        increase(const_cast<uchar *>(img.data()), grown.data(), char(v));
        decrease(nullptr, lifted.data(), char(v));
        for (int p = 0; p < SCREEN_PIXELS; p++) {
            // increase() follows the rule only where the target is above the entry. decrease()
            // follows it everywhere, which is why it can be given a null target.
            ASSERT_EQ(grown[p], img[p] > start[p] ? rule(start[p], char(v)) : start[p]) << "v " << v << " at " << p;
            ASSERT_EQ(lifted[p], rule(start[p], char(v))) << "v " << v << " at " << p;
        }
    }
}

}  // namespace
