// The lookup tables the start-up builds: every entry against its formula,
// written again in support/table_formulas.h, and the values that tell the
// formulas' quirks apart, each exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "core/cosinus.h"
#include "core/demo.h"
#include "core/screen.h"
#include "core/tables.h"
#include "support/table_formulas.h"

namespace {

// The tables are globals shared by all tests of this suite, and the tests only read them, so they
// can run in any order.
class Tables : public testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, and not before each test. A
    // test that changed a table would leave it changed for the tests after it.
    static void SetUpTestSuite() { build_tables(); }
};

// Brings float, integer and byte tables to one type, so that one list can hold expected values for
// all of them. A double holds each float, byte and 32-bit int exactly, so the widening hides no
// difference.
template <typename T>
double as_double(T v)
{
    return static_cast<double>(v);
}

// Row by row, with x fastest: (160, 100) is element 320 * 100 + 160 = 32160, the one that the list
// below also reads by its plain index.
double dist_at(int x, int y) { return dist[SCREEN_W * y + x]; }
// Four phases lie side by side for each pixel, k = 0 to 3 standing for 2x, 3x, 2y and 3y, each
// modulo 256. At (319, 199) they are 638, 957, 398 and 597, stored as 126, 189, 142 and 85.
double base_at(int x, int y, int k) { return base[4 * (SCREEN_W * y + x) + k]; }

// One table entry and the exact value it must have.
struct telling_value {
    const char *name;
    // A function and not a value, because the list is initialised before main() while the tables
    // are filled later, in SetUpTestSuite(). Reading an entry directly in the list would catch it
    // before build_tables() has run. The lambdas convert to this plain pointer because they
    // capture nothing.
    double (*actual)();
    // A literal with the suffix f is first rounded to a float and then widened, so it equals the
    // table's float. Without the suffix, 0.70710677 would be a different double and the comparison
    // would fail.
    double expected;
};

// Floats are compared with the float nearest to the decimal given: exact bits.
const telling_value telling_values[] = {
    {"cosinus[0]", [] { return as_double(cosinus[0]); }, 1.0},
    {"sinus[0]", [] { return as_double(sinus[0]); }, 0.0},
    {"cosinus[32]", [] { return as_double(cosinus[32]); }, 0.70710677f},
    {"sinus[32]", [] { return as_double(sinus[32]); }, 0.70710677f},
    {"cosinus[64] is not 0", [] { return as_double(cosinus[64]); }, -4.371139e-08f},
    {"sinus[64]", [] { return as_double(sinus[64]); }, 1.0},
    {"cosinus[128]", [] { return as_double(cosinus[128]); }, -1.0},
    {"sinus[128] is not 0", [] { return as_double(sinus[128]); }, -8.742278e-08f},
    {"cosinus[192] is not 0", [] { return as_double(cosinus[192]); }, 1.3113417e-07f},
    {"sinus[192]", [] { return as_double(sinus[192]); }, -1.0},

    {"dist at (160,100)", [] { return dist_at(160, 100); }, 0.0},
    {"dist element 32160", [] { return as_double(dist[32160]); }, 0.0},
    {"dist at (161,100)", [] { return dist_at(161, 100); }, 1.0},
    {"dist at (0,100)", [] { return dist_at(0, 100); }, 160.0},
    {"dist at (160,0)", [] { return dist_at(160, 0); }, 100.0},
    {"dist at (0,0)", [] { return dist_at(0, 0); }, 188.67963f},
    {"dist at (319,199)", [] { return dist_at(319, 199); }, 187.30190f},

    {"trajx[0]", [] { return as_double(trajx[0]); }, 280},
    {"trajy[0]", [] { return as_double(trajy[0]); }, 100},
    {"trajx[64]", [] { return as_double(trajx[64]); }, 244},
    {"trajy[64]", [] { return as_double(trajy[64]); }, 179},
    {"trajx[128]", [] { return as_double(trajx[128]); }, 160},
    {"trajy[128]", [] { return as_double(trajy[128]); }, 100},
    {"trajx[192]", [] { return as_double(trajx[192]); }, 75},
    {"trajy[192]", [] { return as_double(trajy[192]); }, 20},
    {"trajx[256]", [] { return as_double(trajx[256]); }, 40},
    {"trajy[256] is 99, K is short of pi", [] { return as_double(trajy[256]); }, 99},
    {"trajx[320]", [] { return as_double(trajx[320]); }, 75},
    {"trajy[320]", [] { return as_double(trajy[320]); }, 179},
    {"trajx[384] is 159, K is short of pi", [] { return as_double(trajx[384]); }, 159},
    {"trajy[384]", [] { return as_double(trajy[384]); }, 100},
    {"trajx[448]", [] { return as_double(trajx[448]); }, 244},
    {"trajy[448]", [] { return as_double(trajy[448]); }, 20},
    {"trajx[511]", [] { return as_double(trajx[511]); }, 279},
    {"trajy[511]", [] { return as_double(trajy[511]); }, 98},

    {"dots[0].x", [] { return as_double(dots[0].x); }, 3.5},
    {"dots[0].y", [] { return as_double(dots[0].y); }, 3.5},
    {"dots[0].z", [] { return as_double(dots[0].z); }, 3.5},
    {"dots[0].w", [] { return as_double(dots[0].w); }, 1.0},
    {"dots[1].x, x varies fastest", [] { return as_double(dots[1].x); }, 2.5},
    {"dots[8].y", [] { return as_double(dots[8].y); }, 2.5},
    {"dots[64].z", [] { return as_double(dots[64].z); }, 2.5},
    {"dots[511].x", [] { return as_double(dots[511].x); }, -3.5},
    {"dots[511].y", [] { return as_double(dots[511].y); }, -3.5},
    {"dots[511].z", [] { return as_double(dots[511].z); }, -3.5},
    {"dots[511].w", [] { return as_double(dots[511].w); }, 1.0},

    {"costab[0] (0 degrees)", [] { return as_double(costab[0]); }, 64},
    {"spacecostab[0]", [] { return as_double(spacecostab[0]); }, 62},
    {"costab[1] (1 degree)", [] { return as_double(costab[1]); }, 63},
    {"spacecostab[1]", [] { return as_double(spacecostab[1]); }, 61},
    {"costab[43] (60 degrees)", [] { return as_double(costab[43]); }, 48},
    {"spacecostab[43]", [] { return as_double(spacecostab[43]); }, 46},
    {"costab[64] (90 degrees)", [] { return as_double(costab[64]); }, 32},
    {"spacecostab[64]", [] { return as_double(spacecostab[64]); }, 31},
    {"costab[128] (180 degrees)", [] { return as_double(costab[128]); }, 0},
    {"spacecostab[128]", [] { return as_double(spacecostab[128]); }, 0},
    {"costab[171] (240 degrees) is 15, not 16", [] { return as_double(costab[171]); }, 15},
    {"spacecostab[171]", [] { return as_double(spacecostab[171]); }, 15},
    {"costab[192] (270 degrees) is 31, not 32", [] { return as_double(costab[192]); }, 31},
    {"spacecostab[192]", [] { return as_double(spacecostab[192]); }, 30},
    {"costab[255] (359 degrees)", [] { return as_double(costab[255]); }, 63},
    {"spacecostab[255]", [] { return as_double(spacecostab[255]); }, 61},

    {"base at (319,199), 2x", [] { return base_at(319, 199, 0); }, 126},
    {"base at (319,199), 3x", [] { return base_at(319, 199, 1); }, 189},
    {"base at (319,199), 2y", [] { return base_at(319, 199, 2); }, 142},
    {"base at (319,199), 3y", [] { return base_at(319, 199, 3); }, 85},
    {"base at (0,0), 2x", [] { return base_at(0, 0, 0); }, 0},
    {"base at (200,1), 3x wraps", [] { return base_at(200, 1, 1); }, 600 % 256},
    {"base at (200,1), 3y", [] { return base_at(200, 1, 3); }, 3},
};

// EXPECT and not ASSERT, so one run reports every wrong value by its name.
TEST_F(Tables, TellingValues)
{
    for (const telling_value &v : telling_values)
        EXPECT_EQ(v.actual(), v.expected) << v.name;
}

// --- every entry -----------------------------------------------------------

namespace tf = table_formula;

// EXPECT_EQ on floats allows no tolerance: a table computed with another precision or order of
// operations fails here even when it is off by a single bit.
TEST_F(Tables, EveryCosineAndSineStep)
{
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(cosinus[i], tf::cosinus_at(i)) << i;
        EXPECT_EQ(sinus[i], tf::sinus_at(i)) << i;
    }
}

// ASSERT stops at the first wrong pixel; a wrong formula would otherwise print a message for
// nearly every pixel of the screen.
TEST_F(Tables, EveryPixelsDistanceFromTheCentre)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            ASSERT_EQ(dist[SCREEN_W * y + x], tf::dist_at(x, y)) << x << "," << y;
}

// Over the 512 steps x swings once, from 280 to 40 and back, while y swings twice, reaching 179
// near steps 64 and 320 and 20 near 192 and 448.
TEST_F(Tables, EveryPointOfTheLightPath)
{
    for (int i = 0; i < 512; i++) {
        EXPECT_EQ(trajx[i], tf::trajx_at(i)) << i;
        EXPECT_EQ(trajy[i], tf::trajy_at(i)) << i;
    }
}

TEST_F(Tables, EveryLatticePointInOrder)
{
    // Runs along with the three loops, so i = 64 * c + 8 * b + a. Element 8 has a = 0, b = 1, c =
    // 0 and must be the point (3.5, 2.5, 3.5).
    int i = 0;
    for (int c = 0; c < 8; c++)
        for (int b = 0; b < 8; b++)
            for (int a = 0; a < 8; a++, i++) {
                // Halves this small are exact in a float, so the comparison needs no tolerance.
                EXPECT_EQ(dots[i].x, 3.5f - a) << i;
                EXPECT_EQ(dots[i].y, 3.5f - b) << i;
                EXPECT_EQ(dots[i].z, 3.5f - c) << i;
                EXPECT_EQ(dots[i].w, 1.0f) << i;
            }
}

TEST_F(Tables, EveryPlasmaPhase)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            // The products are computed as ints and reduced only then, which is what storing them
            // in a byte must amount to. For x = 200 the second is 600 % 256 = 88.
            const int expected[4] = {2 * x % 256, 3 * x % 256, 2 * y % 256, 3 * y % 256};
            for (int k = 0; k < 4; k++)
                ASSERT_EQ(base_at(x, y, k), expected[k]) << x << "," << y << " phase " << k;
        }
}

// Compares both byte tables over their whole length, so rounding in place of truncation shows at
// whichever entry it changes.
TEST_F(Tables, EveryPlasmaCosine)
{
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(costab[i], tf::costab_at(i)) << i;
        EXPECT_EQ(spacecostab[i], tf::spacecostab_at(i)) << i;
    }
}

TEST_F(Tables, EveryWaveDistance)
{
    for (int row = 0; row < SCREEN_H; row++)
        for (int column = 0; column < SCREEN_W; column++) {
            // The same row-by-row index as in dist, but wave_steps() takes the row before the
            // column, the reverse of the x, y order of tf::dist_at(). Each table has its own pair
            // of constants.
            const int p = SCREEN_W * row + column;
            ASSERT_EQ(onde1[p], tf::wave_steps(row, column, 50, 50)) << row << "," << column;
            ASSERT_EQ(onde2[p], tf::wave_steps(row, column, 150, 70)) << row << "," << column;
        }
}

// The count equals SCREEN_PIXELS only if every byte is zero. This holds as long as nothing else
// run in the same process has written to these two maps.
TEST_F(Tables, ByteMapsStartAtZero)
{
    EXPECT_EQ(std::count(bump_map, bump_map + SCREEN_PIXELS, 0), SCREEN_PIXELS);
    EXPECT_EQ(std::count(temp_ind, temp_ind + SCREEN_PIXELS, 0), SCREEN_PIXELS);
}

// --- shapes ----------------------------------------------------------------

TEST_F(Tables, LightPathStaysInItsRanges)
{
    // All four bounds are reached, as the values above show: 280 at step 0, 40 at step 256, 179 at
    // step 64 and 20 at step 192. Widening the path by one pixel would fail here.
    for (int i = 0; i < 512; i++) {
        EXPECT_GE(trajx[i], 40) << i;
        EXPECT_LE(trajx[i], 280) << i;
        EXPECT_GE(trajy[i], 20) << i;
        EXPECT_LE(trajy[i], 179) << i;
    }
}

TEST_F(Tables, DistanceFieldPeaksInTheTopLeftCorner)
{
    // max_element returns the first of equal maxima, so offset 0 means that no entry is larger
    // than the corner's. The centre (160, 100) has 160 columns to its left but only 159 to its
    // right, which makes this corner the farthest.
    const float *top = std::max_element(dist, dist + SCREEN_PIXELS);
    EXPECT_EQ(top - dist, 0);
}

TEST_F(Tables, PlasmaCosinesFitInAByteSum)
{
    const uchar top_cos = *std::max_element(costab, costab + 256);
    const uchar top_space = *std::max_element(spacecostab, spacecostab + 256);
    EXPECT_EQ(top_cos, 64);
    EXPECT_EQ(top_space, 62);
    // The bytes are promoted to int, so the sum itself cannot wrap: 3 * 64 + 62 = 254. Raising
    // either table's peak by more than one step would take four such terms past a byte.
    EXPECT_LE(3 * top_cos + top_space, 255);
}

// Looks at the set of points without regard to their order, which EveryLatticePointInOrder checks.
TEST_F(Tables, LatticeIsEveryHalfIntegerPointOnce)
{
    std::set<std::tuple<float, float, float>> points;
    for (int i = 0; i < 512; i++) {
        for (float c : {dots[i].x, dots[i].y, dots[i].z}) {
            // floor() rounds down for negative values too, so -3.5 gives -3.5 - (-4) = 0.5 just as
            // 3.5 does.
            EXPECT_EQ(c - std::floor(c), 0.5f) << i;
            EXPECT_LE(std::abs(c), 3.5f) << i;
        }
        points.insert({dots[i].x, dots[i].y, dots[i].z});
    }
    // Eight half-integers lie from -3.5 to 3.5, which makes 8 * 8 * 8 = 512 possible points. The
    // set drops duplicates, so 512 distinct points mean that each occurs once.
    EXPECT_EQ(points.size(), 512u);
}

}  // namespace
