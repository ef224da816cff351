#include "effects/plasma.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/tables.h"
#include "frames.h"
#include "named_cases.h"
#include "support/table_formulas.h"

namespace {

using table_formula::costab_at;
using table_formula::spacecostab_at;

// After n calls pixel (c, r) holds costab[(2c + 10n) & 255] + costab[(3c) & 255]
// + costab[(2r + 8n) & 255] + spacecostab[(3r) & 255], the tables' entries
// taken from their formulas rather than from the tables the plasma reads.
int after_calls(int n, int c, int r)
{
    return costab_at((2 * c + 10 * n) & 255) + costab_at((3 * c) & 255) + costab_at((2 * r + 8 * n) & 255) +
           spacecostab_at((3 * r) & 255);
}

class Plasma : public testing::Test {
protected:
    void SetUp() override { reset_plasma_phases(); }
    std::vector<uchar> frame = std::vector<uchar>(SCREEN_PIXELS);
    void call() { plasma(frame.data()); }
};

TEST_F(Plasma, FirstCallPixelZero)
{
    call();
    // Phases 10, 0, 8, 0: costab[10] + costab[0] + costab[8] + spacecostab[0].
    EXPECT_EQ(frame[0], 63 + 64 + 63 + 62);
    EXPECT_EQ(base[0], 10);
    EXPECT_EQ(base[1], 0);
    EXPECT_EQ(base[2], 8);
    EXPECT_EQ(base[3], 0);
}

TEST_F(Plasma, Call129EqualsCall1)
{
    call();
    std::vector<uchar> first = frame;
    for (int n = 2; n <= 128; n++) {
        call();
        ASSERT_NE(frame, first) << "call " << n;
    }
    call();
    EXPECT_EQ(frame, first);
}

TEST_F(Plasma, NeverProduces255)
{
    for (int n = 1; n <= 128; n++) {
        call();
        for (int p = 0; p < SCREEN_PIXELS; p++)
            ASSERT_NE(frame[p], 255) << "call " << n << " pixel " << p;
    }
}

struct pixel_case {
    const char *name;
    int c, r;
};

const pixel_case pixels[] = {
    {"origin", 0, 0}, {"top_right", 319, 0}, {"bottom_left", 0, 199}, {"bottom_right", 319, 199}, {"middle", 160, 100},
};

class PlasmaPixel : public testing::TestWithParam<pixel_case> {
protected:
    void SetUp() override { reset_plasma_phases(); }
};

TEST_P(PlasmaPixel, FourTermsAfterNCalls)
{
    const int c = GetParam().c, r = GetParam().r;
    std::vector<uchar> frame(SCREEN_PIXELS);
    for (int n = 1; n <= 5; n++) {
        plasma(frame.data());
        EXPECT_EQ(frame[r * SCREEN_W + c], after_calls(n, c, r)) << "call " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaPixel, testing::ValuesIn(pixels), case_name());

TEST_F(Plasma, EveryPixelOfTheFirstCallsByTheFormula)
{
    for (int n = 1; n <= 3; n++) {
        call();
        for (int r = 0; r < SCREEN_H; r++)
            for (int c = 0; c < SCREEN_W; c++) {
                ASSERT_EQ(frame[r * SCREEN_W + c], after_calls(n, c, r)) << "call " << n << " pixel " << c << "," << r;
            }
    }
}

// The per-pixel formula on whatever the phases and tables hold: phases near
// the wrap and table bytes whose sums pass 255, and tables changed between
// two calls.
class PlasmaAnyTables : public testing::Test {
protected:
    void SetUp() override
    {
        reset_plasma_phases();
        saved_cos.assign(costab, costab + 256);
        saved_spacecos.assign(spacecostab, spacecostab + 256);
    }
    void TearDown() override
    {
        std::copy(saved_cos.begin(), saved_cos.end(), costab);
        std::copy(saved_spacecos.begin(), saved_spacecos.end(), spacecostab);
        reset_plasma_phases();
    }
    static void fill_random(uchar *bytes, size_t n, std::mt19937 &rng)
    {
        for (size_t k = 0; k < n; k++)
            bytes[k] = uchar(rng());
    }
    // One call by the formula, advancing `phases` as plasma advances base.
    static std::vector<uchar> literal_call(std::vector<uchar> &phases)
    {
        std::vector<uchar> out(SCREEN_PIXELS);
        for (int i = 0; i < SCREEN_PIXELS; i++) {
            uchar *p = &phases[4 * i];
            p[0] = uchar(p[0] + 10);
            p[2] = uchar(p[2] + 8);
            out[i] = uchar(costab[p[0]] + costab[p[1]] + costab[p[2]] + spacecostab[p[3]]);
        }
        return out;
    }
    static constexpr int PHASES = 4;
    std::vector<uchar> saved_cos, saved_spacecos;
};

TEST_F(PlasmaAnyTables, SameAsThePerPixelFormula)
{
    std::mt19937 rng(5);
    fill_random(base, 4 * SCREEN_PIXELS, rng);
    std::vector<uchar> phases(base, base + 4 * SCREEN_PIXELS), frame(SCREEN_PIXELS);
    for (int call = 0; call < 3; call++) {
        fill_random(costab, 256, rng);
        fill_random(spacecostab, 256, rng);
        std::vector<uchar> expected = literal_call(phases);
        plasma(frame.data());
        ASSERT_EQ(frame, expected) << "call " << call;
        ASSERT_TRUE(std::equal(phases.begin(), phases.end(), base)) << "call " << call;
    }
}

// The start-up phases with single bytes changed: a column pair in a row of its
// own, a row pair at the last pixel of a row, the first pixel's row pair, and
// row 0. Every row that no longer repeats the one above, or whose pixels no
// longer share one row pair, is still the per-pixel formula.
TEST_F(PlasmaAnyTables, PhasesThatBreakTheRowPattern)
{
    struct changed_byte {
        int x, y, byte;
    };
    const changed_byte changes[] = {{5, 10, 1}, {319, 20, 3}, {0, 30, 2}, {200, 0, 0}, {319, 199, 0}};
    for (const changed_byte &c : changes)
        base[PHASES * (SCREEN_W * c.y + c.x) + c.byte] += 77;
    std::vector<uchar> phases(base, base + PHASES * SCREEN_PIXELS), frame(SCREEN_PIXELS);
    for (int call = 0; call < 2; call++) {
        std::vector<uchar> expected = literal_call(phases);
        plasma(frame.data());
        ASSERT_EQ(frame, expected) << "call " << call;
    }
}

}  // namespace
