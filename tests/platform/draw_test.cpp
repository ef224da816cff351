// Fills and pixels: hline inclusive in either order, everything clipped to the
// clip rectangle, colours taken as raw values of the bitmap's depth.
#include "bitmap_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The raw value that clear leaves in a 32-bit bitmap; INK differs from it in each channel.
constexpr uint32_t BACKGROUND = 0x000000;
constexpr uint32_t INK = 0xC0FFEE;

struct hline_case {
    const char *name;
    int x1, y, x2;
};

// LeftOfTheBitmap ends at -1 and RightOfTheBitmap starts at 320, the nearest columns outside, so
// an end that is off by one would draw. IntLimits has a length that does not fit in an int, yet
// must fill row 100 from 0 to 319.
const hline_case hline_cases[] = {
    {"Inside", 10, 5, 20},
    {"ReversedEnds", 20, 5, 10},
    {"SinglePixel", 7, 7, 7},
    {"PastBothSides", -50, 0, 500},
    {"ReversedPastBothSides", 500, 199, -50},
    {"EndsOnTheLastColumn", 300, 3, 319},
    {"StartsOnTheLastColumn", 319, 3, 400},
    {"LeftOfTheBitmap", -10, 3, -1},
    {"RightOfTheBitmap", 320, 3, 330},
    {"AboveTheBitmap", 0, -1, 319},
    {"BelowTheBitmap", 0, 200, 319},
    {"IntLimits", INT_MIN, 100, INT_MAX},
};

class Hline : public ::testing::TestWithParam<hline_case> {};

TEST_P(Hline, DrawsBothEndsAndNothingOutsideTheBitmap)
{
    const hline_case &c = GetParam();
    bitmap_ptr b = make_bitmap(320, 200);
    clear(b.get());
    hline(b.get(), c.x1, c.y, c.x2, int(INK));
    // The ends are only ordered and compared, never subtracted, so the expected span holds for
    // INT_MIN and INT_MAX as well.
    int lo = std::min(c.x1, c.x2), hi = std::max(c.x1, c.x2);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            bool on = y == c.y && x >= lo && x <= hi;
            ASSERT_EQ(row32(b.get(), y)[x], on ? INK : BACKGROUND) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Spans, Hline, ::testing::ValuesIn(hline_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Hline, StaysInsideTheClipRectangle)
{
    bitmap_ptr b = make_bitmap(32, 4);
    clear(b.get());
    // The right edge is exclusive: the line asks for columns 0 to 31 and gets 4 to 9. The top and
    // bottom edges stay at the whole bitmap.
    b->cl = 4, b->cr = 10;
    hline(b.get(), 0, 1, 31, int(INK));
    for (int x = 0; x < 32; x++)
        EXPECT_EQ(row32(b.get(), 1)[x], x >= 4 && x < 10 ? INK : BACKGROUND) << x;
}

TEST(Putpixel, HonoursTheClipRectangle)
{
    bitmap_ptr b = make_bitmap(8, 8);
    clear(b.get());
    b->cl = 2, b->ct = 3, b->cr = 6, b->cb = 5;
    // Runs one pixel beyond the bitmap on each side, so coordinates outside the memory are tried
    // as well as those outside the clip rectangle. Of the 100 calls, 4 * 2 = 8 may leave a mark.
    for (int y = -1; y <= 8; y++)
        for (int x = -1; x <= 8; x++)
            putpixel(b.get(), x, y, int(INK));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(row32(b.get(), y)[x], inside ? INK : BACKGROUND) << x << "," << y;
        }
}

// The colour is the int handed to clear_to_color and raw is what the pixel must then hold. Nothing
// is converted, the value is cut to the pixel's storage: 0x123407 leaves 0x07 in one byte, and 15
// bits keeps all 16 bits of its two bytes.
struct fill_case {
    const char *name;
    int depth;
    int color;
    uint32_t raw;
};

// White passed as 0xFFFFFF reads as white at every direct-colour depth.
const fill_case fill_cases[] = {
    {"ThirtyTwo", 32, 0xFFFFFF, 0xFFFFFF},
    {"TwentyFour", 24, 0xFFFFFF, 0xFFFFFF},
    {"SixteenKeepsTheLow16Bits", 16, 0xFFFFFF, 0xFFFF},
    {"FifteenKeepsTheLow16Bits", 15, 0xFFFFFF, 0xFFFF},
    {"EightKeepsTheLowByte", 8, 0x123407, 0x07},
};

class ClearToColor : public ::testing::TestWithParam<fill_case> {};

TEST_P(ClearToColor, FillsEveryPixelWithTheRawValue)
{
    const fill_case &c = GetParam();
    bitmap_ptr b = make_bitmap(13, 5, c.depth);
    clear_to_color(b.get(), c.color);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 13; x++)
            ASSERT_EQ(raw_pixel(b.get(), x, y), c.raw) << x << "," << y;
    // Clearing after the coloured fill shows that clear writes zeros itself and does not depend on
    // a fresh bitmap.
    clear(b.get());
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 13; x++)
            ASSERT_EQ(raw_pixel(b.get(), x, y), 0u) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, ClearToColor, ::testing::ValuesIn(fill_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A fill within a clip rectangle that leaves columns on both sides and rows
// above and below: only the rectangle changes, every row of it.
TEST(ClearToColor, FillsOnlyTheClipRectangle)
{
    bitmap_ptr b = make_bitmap(40, 9);
    // Fills the whole bitmap while the clip rectangle still covers it; the second fill may then
    // change just columns 3 to 36 of rows 2 to 6.
    clear_to_color(b.get(), 0x111111);
    b->cl = 3, b->ct = 2, b->cr = 37, b->cb = 7;
    clear_to_color(b.get(), 0xFF00FF);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 40; x++) {
            bool inside = x >= 3 && x < 37 && y >= 2 && y < 7;
            ASSERT_EQ(raw_pixel(b.get(), x, y), inside ? 0xFF00FFu : 0x111111u) << x << "," << y;
        }
}

// A new bitmap's clip rectangle covers all of it, with the exclusive right and bottom edges equal
// to the width and height. Drawing calls rely on this until a caller narrows it.
TEST(CreateBitmap, TakesTheCurrentColourDepth)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        bitmap_ptr b = make_bitmap(320, 200, depth);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->depth, depth);
        EXPECT_EQ(b->w, 320);
        EXPECT_EQ(b->h, 200);
        EXPECT_EQ(b->cl, 0);
        EXPECT_EQ(b->ct, 0);
        EXPECT_EQ(b->cr, 320);
        EXPECT_EQ(b->cb, 200);
    }
}

TEST(CreateBitmap, RowsAreDistinctAndHoldTheirWidth)
{
    bitmap_ptr b = make_bitmap(320, 200, 24);
    // A row of 24-bit pixels takes 320 * 3 = 960 bytes. A larger step is accepted, so rows may be
    // padded, but they must ascend in memory without overlapping.
    for (int y = 1; y < 200; y++)
        ASSERT_GE(b->line[y] - b->line[y - 1], 320 * 3);
}

TEST(SetColorDepth, IgnoresDepthsTheLibraryDoesNotKnow)
{
    // Starts from 16 rather than the usual 32, so that a fallback to 32 on an unknown depth would
    // be noticed.
    set_color_depth(16);
    for (int bogus : {0, 17, -32, 64}) {
        set_color_depth(bogus);
        // Calls create_bitmap directly, as make_bitmap would set a depth of its own first.
        bitmap_ptr b(create_bitmap(4, 4));
        EXPECT_EQ(b->depth, 16) << bogus;
    }
    // The current depth is shared state that outlives the test, so it is put back to the 32 that
    // make_bitmap also leaves.
    set_color_depth(32);
}

// A zero or negative side gives a null pointer, so callers with computed sizes have to check the
// result before using it.
TEST(CreateBitmap, RefusesEmptySizes)
{
    EXPECT_EQ(create_bitmap(0, 10), nullptr);
    EXPECT_EQ(create_bitmap(10, -1), nullptr);
}

}  // namespace
