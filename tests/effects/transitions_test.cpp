#include "effects/transitions.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "named_cases.h"
#include "platform/offline.h"

namespace {

// The multi-step runs show every step on the screen: they run on the offline
// backend, where each blit into the screen is one frame of the virtual clock.
class Slides : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gfx_use_offline({}, [](const BITMAP *, long, bool) {});
        allegro_init();
        set_color_depth(32);
        ASSERT_EQ(set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0), 0);
    }
    static void TearDownTestSuite() { allegro_exit(); }

    bitmap_ptr picture = position_picture();

    // A copy of the screen as 0x00RRGGBB words.
    static bitmap_ptr screen_pixels()
    {
        std::vector<uint32_t> words(SCREEN_PIXELS);
        bitmap_to_rgb32(screen, words.data());
        bitmap_ptr b = new_frame(0);
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                px(b.get(), x, y) = words[y * SCREEN_W + x];
        return b;
    }
};

// Column i of the picture after the call holds what column source(i) held before.
void expect_columns_from(const BITMAP *after, int (*source)(int))
{
    for (int i = 0; i < SCREEN_W; i++)
        for (int j = 0; j < SCREEN_H; j++)
            ASSERT_EQ(px(after, i, j), position_pixel(source(i), j)) << "column " << i << " row " << j;
}

// slides1(2, 0, 1) on vs = bu: the even shift undoes itself except at the edges.
TEST_F(Slides, EvenShiftPairComesBackButAtTheEdges)
{
    bitmap_ptr vs = position_picture();
    slides1(2, 0, 1, picture.get(), vs.get());
    expect_columns_from(picture.get(), [](int i) { return i == 1 ? 3 : i == 318 ? 316 : i; });
    EXPECT_TRUE(same_pixels(vs.get(), picture.get()));
}

// slides1(3, 0, 1) on vs = bu: even columns move 6 left, odd ones 6 right.
TEST_F(Slides, OddShiftPairMovesStripsBySix)
{
    bitmap_ptr vs = position_picture();
    slides1(3, 0, 1, picture.get(), vs.get());
    for (int i = 0; i < SCREEN_W; i++) {
        if (i % 2 == 0 && i <= 312) {
            EXPECT_EQ(px(picture.get(), i, 40), position_pixel(i + 6, 40)) << i;
        }
        if (i % 2 == 1 && i >= 7) {
            EXPECT_EQ(px(picture.get(), i, 40), position_pixel(i - 6, 40)) << i;
        }
    }
}

TEST_F(Slides, EveryStepIsShownAndFedBack)
{
    bitmap_ptr vs = position_picture();
    long before = gfx_virtual_frame();
    slides2(3, 0, 2, picture.get(), vs.get());
    EXPECT_EQ(gfx_virtual_frame() - before, 4);
    EXPECT_TRUE(same_pixels(vs.get(), picture.get()));
    EXPECT_TRUE(same_pixels(screen_pixels().get(), vs.get()));
}

TEST_F(Slides, SecondRunPutsTheMiddleBack)
{
    bitmap_ptr vs = position_picture();
    slides1(3, 0, 1, picture.get(), vs.get());
    slides2(3, 0, 1, picture.get(), vs.get());
    for (int i = 12; i < SCREEN_W - 12; i++)
        ASSERT_EQ(px(picture.get(), i, 0), position_pixel(i, 0)) << i;
}

struct run_case {
    const char *name;
    void (*run)(int, int, int, BITMAP *, BITMAP *);
    int v, w, nombre;
};

// No pairs, or shifts that have no source coordinates: nothing drawn or blitted.
const run_case idle_runs[] = {
    {"slides1_no_pairs", slides1, 3, 0, 0},
    {"slides2_negative_pairs", slides2, 0, 3, -4},
    {"slides1_both_shifts_zero", slides1, 0, 0, 3},
    {"slides2_negative_column_shift", slides2, -3, 0, 2},
    {"slides1_negative_row_shift", slides1, 3, -1, 2},
    {"slides2_int_min", slides2, INT_MIN, INT_MIN, 1},
};

class IdleRun : public Slides, public testing::WithParamInterface<run_case> {};

TEST_P(IdleRun, DrawsNothing)
{
    const run_case &c = GetParam();
    bitmap_ptr vs = new_frame(0x123456);
    long before = gfx_virtual_frame();
    c.run(c.v, c.w, c.nombre, picture.get(), vs.get());
    EXPECT_EQ(gfx_virtual_frame(), before);
    EXPECT_TRUE(same_pixels(picture.get(), position_picture().get()));
    EXPECT_TRUE(same_pixels(vs.get(), new_frame(0x123456).get()));
}

INSTANTIATE_TEST_SUITE_P(Transitions, IdleRun, testing::ValuesIn(idle_runs), case_name());

using step_fn = void (*)(int, int, BITMAP *, BITMAP *);

constexpr int KEPT = -1;  // the pixel of vs keeps its old content

struct step_case {
    const char *name;
    step_fn step;
    int v, w;
    int i, j;  // destination pixel
    int x, y;  // its source pixel, or KEPT
};

const step_case steps[] = {
    // slide1 with v = 3: even columns read i - 3, odd ones i + 3.
    {"slide1_v3_column_0_kept", slide1, 3, 0, 0, 9, KEPT, 0},
    {"slide1_v3_column_2_kept", slide1, 3, 0, 2, 9, KEPT, 0},
    {"slide1_v3_column_4", slide1, 3, 0, 4, 9, 1, 9},
    {"slide1_v3_column_1", slide1, 3, 0, 1, 9, 4, 9},
    {"slide1_v3_column_315", slide1, 3, 0, 315, 9, 318, 9},
    {"slide1_v3_column_317_kept", slide1, 3, 0, 317, 9, KEPT, 0},
    {"slide1_v3_column_319_kept", slide1, 3, 0, 319, 9, KEPT, 0},
    {"slide1_v3_column_318", slide1, 3, 0, 318, 9, 315, 9},
    // slide mirrors it: even columns read i + 3, odd ones i - 3.
    {"slide_v3_column_0", slide, 3, 0, 0, 9, 3, 9},
    {"slide_v3_column_1_kept", slide, 3, 0, 1, 9, KEPT, 0},
    {"slide_v3_column_318_kept", slide, 3, 0, 318, 9, KEPT, 0},
    // w = 3: columns straight, even rows read j + 3 in slide and j - 3 in slide1.
    {"slide_w3_even_row", slide, 0, 3, 7, 10, 7, 13},
    {"slide_w3_odd_row", slide, 0, 3, 7, 11, 7, 8},
    {"slide1_w3_even_row", slide1, 0, 3, 7, 10, 7, 7},
    {"slide1_w3_odd_row", slide1, 0, 3, 7, 11, 7, 14},
    {"slide1_w3_row_0_kept", slide1, 0, 3, 7, 0, KEPT, 0},
    {"slide_w3_row_198_kept", slide, 0, 3, 7, 198, KEPT, 0},
    // Both shifts: the two rules apply together.
    {"slide_both_even_even", slide, 2, 5, 10, 20, 12, 25},
    {"slide_both_odd_odd", slide, 2, 5, 11, 21, 9, 16},
    {"slide1_both_even_odd", slide1, 2, 5, 10, 21, 8, 26},
    // Shifts of a whole width or more move everything out.
    {"slide_huge_v", slide, INT_MAX, 0, 100, 100, KEPT, 0},
    {"slide1_huge_w", slide1, 0, INT_MAX, 100, 100, KEPT, 0},
    // Unsupported shifts: the step leaves vs alone.
    {"slide_both_zero", slide, 0, 0, 50, 50, KEPT, 0},
    {"slide1_negative_v", slide1, -3, 0, 50, 50, KEPT, 0},
    {"slide_negative_w_with_v", slide, 3, -2, 50, 50, KEPT, 0},
};

class Step : public testing::TestWithParam<step_case> {};

TEST_P(Step, SourcePixel)
{
    const step_case &c = GetParam();
    bitmap_ptr bu = position_picture(), vs = new_frame(0);
    c.step(c.v, c.w, bu.get(), vs.get());
    EXPECT_EQ(px(vs.get(), c.i, c.j), c.x == KEPT ? 0u : position_pixel(c.x, c.y));
    EXPECT_TRUE(same_pixels(bu.get(), position_picture().get())) << "the source is only read";
}

INSTANTIATE_TEST_SUITE_P(Transitions, Step, testing::ValuesIn(steps), case_name());

// One slide1 step with v = 3 on a black vs, the whole picture.
TEST(Step, Slide1V3OnBlack)
{
    bitmap_ptr bu = position_picture(), vs = new_frame(0);
    slide1(3, 0, bu.get(), vs.get());
    for (int i = 0; i < SCREEN_W; i++) {
        bool kept = i == 0 || i == 2 || i == 317 || i == 319;
        int x = i % 2 == 0 ? i - 3 : i + 3;
        for (int j = 0; j < SCREEN_H; j++)
            ASSERT_EQ(px(vs.get(), i, j), kept ? 0u : position_pixel(x, j)) << i << "," << j;
    }
}

}  // namespace
