/*
 * Checks initonde's distance tables and the byte map that onde draws from them. Waves builds both
 * tables before each test, and its waves helper redraws map for a given k and h; WaveRing and
 * WaveFrame run the same set-up over lists of cases. Expected values come from worked distances
 * and from literal_onde. The plain Onde tests make their own tables.
 */
#include "effects/onde.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "named_cases.h"

namespace {

constexpr int at(int row, int column) { return row * SCREEN_W + column; }

// The start-up's wave tables: centres at row 50, column 50 and row 150, column 70.
class Waves : public testing::Test {
protected:
    void SetUp() override
    {
        use_tables();
        initonde(dist1.data(), dist2.data(), 50, 50, 150, 70);
    }
    // onde and initonde get bare pointers, so the buffers must have their full size beforehand.
    std::vector<uint> dist1 = std::vector<uint>(SCREEN_PIXELS), dist2 = std::vector<uint>(SCREEN_PIXELS);
    std::vector<uchar> map = std::vector<uchar>(SCREEN_PIXELS);
    void waves(int k, char h) { onde(dist1.data(), dist2.data(), k, h, map.data()); }
};

struct ring_case {
    const char *name;
    int row, column;
    uint steps;  // 10 x the whole-pixel distance from the first centre
};

const ring_case first_centre_rings[] = {
    {"at_the_centre", 50, 50, 0},
    {"next_to_it", 50, 51, 10},
    {"above_it", 49, 50, 10},
    {"diagonal_sqrt2_truncates_to_1", 51, 51, 10},
    {"sqrt8_truncates_to_2", 52, 48, 20},
    {"sqrt5_truncates_to_2", 51, 52, 20},
    {"distance_25_7_truncates_to_25", 50 + 25, 50 + 6, 250},  // sqrt(661) = 25.71
    {"farthest_corner", 199, 319, 3070},
};

class WaveRing : public Waves, public testing::WithParamInterface<ring_case> {};

TEST_P(WaveRing, FirstTable) { EXPECT_EQ(dist1[at(GetParam().row, GetParam().column)], GetParam().steps); }

INSTANTIATE_TEST_SUITE_P(Onde, WaveRing, testing::ValuesIn(first_centre_rings), case_name());

TEST_F(Waves, LargestEntries)
{
    // Both maxima are at corners: from (50, 50) to (199, 319) is sqrt(149 * 149 + 269 * 269) =
    // 307.5, stored as 3070; from (150, 70) to (0, 319) is 290.7, stored as 2900.
    EXPECT_EQ(*std::max_element(dist1.begin(), dist1.end()), 3070u);
    EXPECT_EQ(*std::max_element(dist2.begin(), dist2.end()), 2900u);
    EXPECT_EQ(dist2[at(150, 70)], 0u);
    EXPECT_EQ(dist2[at(151, 71)], 10u);
}

// The first number of a centre is its row, the second its column.
TEST(Onde, CentreIsRowThenColumn)
{
    std::vector<uint> dist1(SCREEN_PIXELS), dist2(SCREEN_PIXELS);
    initonde(dist1.data(), dist2.data(), 10, 300, 199, 0);
    EXPECT_EQ(dist1[at(10, 300)], 0u);
    EXPECT_EQ(dist2[at(199, 0)], 0u);
    // With the two numbers swapped, the centre would be at row 300, column 10, and this entry
    // 2900.
    EXPECT_EQ(dist1[at(10, 0)], 3000u);
}

TEST_F(Waves, CalmSurfaceIsFlat)
{
    for (int k : {0, 32, 1000, -77}) {
        // Height 0 makes both terms 0, leaving the middle value 128 whatever the phase.
        waves(k, 0);
        ASSERT_EQ(map, std::vector<uchar>(SCREEN_PIXELS, 128)) << "k " << k;
    }
}

// h = 63, k = 0 at the first centre: trunc(63 * 1.0) = 63; the second centre is
// 101 whole pixels away, table step (1010 + 6) & 255 = 248, trunc(63 * 0.98) = 61.
TEST_F(Waves, FirstCentreAtFullHeight)
{
    waves(0, 63);
    EXPECT_EQ(dist2[at(50, 50)], 1010u);
    EXPECT_EQ(map[at(50, 50)], 128 + 63 + 61);
}

struct wave_case {
    const char *name;
    int k;
    char h;
};

// Height 127 can pass 255: two crests give 128 + 127 + 127 = 382, stored as 126.
const wave_case wave_frames[] = {
    {"start", 0, 63},
    {"moving", 96, 63},
    {"lower", 3200, 20},
    {"negative_phase", -45, 50},
    {"negative_height", 7, -63},
    {"wrapping_height", 11, 127},
    {"lowest_height", 300, -128},
};

class WaveFrame : public Waves, public testing::WithParamInterface<wave_case> {};

TEST_P(WaveFrame, PhaseRepeatsEvery256)
{
    waves(GetParam().k, GetParam().h);
    // Copied, as the next call overwrites map.
    std::vector<uchar> first = map;
    waves(GetParam().k + 256, GetParam().h);
    EXPECT_EQ(map, first);
}

TEST_P(WaveFrame, SameAsThePerPixelProducts)
{
    std::vector<uchar> expected(SCREEN_PIXELS);
    waves(GetParam().k, GetParam().h);
    literal_onde(dist1.data(), dist2.data(), GetParam().k, GetParam().h, expected.data());
    EXPECT_EQ(map, expected);
}

INSTANTIATE_TEST_SUITE_P(Onde, WaveFrame, testing::ValuesIn(wave_frames), case_name());

// Heights of 64 and more wrap: two crests of 64 give 128 + 64 + 64 = 256, so 0.
TEST(Onde, TwoCrestsOf64Wrap)
{
    use_tables();
    // Entry 250 plus the second table's step of 6 is 256, index 0 after masking, so both terms sit
    // on the crest. The map starts at 1 so that an unwritten pixel shows.
    std::vector<uint> crest1(SCREEN_PIXELS, 0), crest2(SCREEN_PIXELS, 250);
    std::vector<uchar> map(SCREEN_PIXELS, 1);
    onde(crest1.data(), crest2.data(), 0, 64, map.data());
    EXPECT_EQ(map, std::vector<uchar>(SCREEN_PIXELS, 0));
}

}  // namespace
