// blit and masked_blit: clipping of both rectangles against an independent
// pixel-by-pixel rule, the mask colour, and conversion between depths.
#include "bitmap_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Lies outside what the patterns here can produce: with seed 0x10203 the largest pixel of a
// 320x200 source is 66051 + 199 * 4099 + 319 * 7 = 883985, while this is 5921370. A wrongly copied
// pixel therefore cannot pass for an untouched one.
constexpr uint32_t UNTOUCHED = 0x5A5A5A;

// One blit call: the source size, the arguments in the order blit takes them, and the clip
// rectangle, whose right and bottom edges are exclusive.
struct clip_case {
    const char *name;
    int src_w, src_h;
    int sx, sy, dx, dy, w, h;
    int cl, ct, cr, cb;  // destination clip rectangle
};

// In NegativeSourceOrigin the source starts 20 columns and 15 rows late, so its pixel (0, 0) lands
// on (50, 55); the rectangle still ends before column 30 + 90 = 120 and row 40 + 70 = 110. In
// NarrowClipRectangle the first pixel written, (17, 9), comes from source (22, 14).
const clip_case clip_cases[] = {
    {"WholeFrame", 320, 200, 0, 0, 0, 0, 320, 200, 0, 0, 320, 200},
    {"HugeSourceRectAtNegativeX", 320, 200, 0, 0, -37, 10, 5000, 40, 0, 0, 320, 200},
    {"NegativeSourceOrigin", 100, 80, -20, -15, 30, 40, 90, 70, 0, 0, 320, 200},
    {"PastRightAndBottom", 320, 200, 10, 20, 300, 190, 64, 64, 0, 0, 320, 200},
    {"SourcePastItsOwnEdge", 50, 50, 40, 45, 0, 0, 100, 100, 0, 0, 320, 200},
    {"EntirelyLeftOfDestination", 64, 64, 0, 0, -64, 0, 64, 64, 0, 0, 320, 200},
    {"EntirelyOutsideSource", 64, 64, 64, 0, 0, 0, 10, 10, 0, 0, 320, 200},
    {"NegativeSize", 64, 64, 0, 0, 10, 10, -5, 20, 0, 0, 320, 200},
    {"IntLimits", 320, 200, 0, 0, -37, -3, INT_MAX, INT_MAX, 0, 0, 320, 200},
    {"FarNegativeDestination", 320, 200, 0, 0, INT_MIN + 5, 0, 100, 100, 0, 0, 320, 200},
    {"NarrowClipRectangle", 320, 200, 0, 0, -5, -5, 400, 400, 17, 9, 250, 111},
};

class BlitClipping : public ::testing::TestWithParam<clip_case> {};

// The rule itself: destination pixel (x, y) receives source pixel
// (x - dx + sx, y - dy + sy) exactly when that pixel lies in the source
// rectangle and in the source bitmap, and (x, y) lies in the clip rectangle.
TEST_P(BlitClipping, CopiesExactlyThePixelsInsideBothRectangles)
{
    const clip_case &c = GetParam();
    bitmap_ptr src = make_bitmap(c.src_w, c.src_h), dst = make_bitmap(320, 200);
    fill_pattern(src.get(), 0x10203);
    clear_to_color(dst.get(), int(UNTOUCHED));
    // Set after the fill, because clear_to_color keeps to the clip rectangle too and would leave
    // the pixels outside it without the UNTOUCHED value.
    dst->cl = c.cl, dst->ct = c.ct, dst->cr = c.cr, dst->cb = c.cb;

    blit(src.get(), dst.get(), c.sx, c.sy, c.dx, c.dy, c.w, c.h);

    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++) {
            // 64 bits because the int subtraction would overflow: with dx = INT_MIN + 5, x = 4
            // gives exactly INT_MAX and x = 5 is already one too many.
            int64_t ox = int64_t(x) - c.dx, oy = int64_t(y) - c.dy;  // offset in the rectangle
            int64_t px = ox + c.sx, py = oy + c.sy;
            bool inside = ox >= 0 && ox < c.w && oy >= 0 && oy < c.h && px >= 0 && px < c.src_w && py >= 0 &&
                          py < c.src_h && x >= c.cl && x < c.cr && y >= c.ct && y < c.cb;
            // The source row is looked up only for inside pixels; elsewhere py may be negative or
            // past the last row.
            uint32_t want = inside ? row32(src.get(), int(py))[px] : UNTOUCHED;
            ASSERT_EQ(row32(dst.get(), y)[x], want) << "at " << x << "," << y;
        }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rectangles, BlitClipping, ::testing::ValuesIn(clip_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Both directions are needed. Shifted by +3, pixel (3, 3) is overwritten from (0, 0) and is itself
// the source of (6, 6), so a plain top-down copy would read it too late; shifted by -3, the same
// happens to a bottom-up copy.
TEST(BlitWithinOneBitmap, OverlappingCopiesReadTheOriginalPixels)
{
    for (int shift : {-3, 3}) {
        bitmap_ptr b = make_bitmap(64, 48), original = make_bitmap(64, 48);
        fill_pattern(b.get(), 0x777);
        blit(b.get(), original.get(), 0, 0, 0, 0, 64, 48);
        blit(b.get(), b.get(), 0, 0, shift, shift, 64, 48);
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++) {
                int sx = x - shift, sy = y - shift;
                bool moved = sx >= 0 && sx < 64 && sy >= 0 && sy < 48;
                // Pixels the shifted rectangle does not reach keep their old value: for +3 these
                // are the first three rows and columns.
                uint32_t want = moved ? row32(original.get(), sy)[sx] : row32(original.get(), y)[x];
                ASSERT_EQ(row32(b.get(), y)[x], want) << "shift " << shift << " at " << x << "," << y;
            }
    }
}

// The two neighbours differ from the mask colour by one in red or in blue, so a comparison that
// ignores low bits would wrongly skip them.
TEST(MaskedBlit, SkipsTheMaskColourAndDrawsItsNeighbour)
{
    bitmap_ptr src = make_bitmap(3, 1), dst = make_bitmap(3, 1);
    row32(src.get(), 0)[0] = 0xFF00FF;
    row32(src.get(), 0)[1] = 0xFE00FF;
    row32(src.get(), 0)[2] = 0xFF00FE;
    clear_to_color(dst.get(), 0x123456);
    masked_blit(src.get(), dst.get(), 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(row32(dst.get(), 0)[0], 0x123456u);
    EXPECT_EQ(row32(dst.get(), 0)[1], 0xFE00FFu);
    EXPECT_EQ(row32(dst.get(), 0)[2], 0xFF00FEu);
}

// With dx = -37, column 0 shows source column 37 and the last source column, 319, lands on 282.
// The 40 rows from dy = 10 end at row 49. The pattern stays below the mask colour, so clipping
// alone decides which pixels change.
TEST(MaskedBlit, ClipsLikeBlit)
{
    bitmap_ptr src = make_bitmap(320, 200), dst = make_bitmap(320, 200);
    fill_pattern(src.get(), 0x42);
    clear_to_color(dst.get(), int(UNTOUCHED));
    masked_blit(src.get(), dst.get(), 0, 0, -37, 10, 5000, 40);
    EXPECT_EQ(row32(dst.get(), 10)[0], row32(src.get(), 0)[37]);
    EXPECT_EQ(row32(dst.get(), 49)[282], row32(src.get(), 39)[319]);
    EXPECT_EQ(row32(dst.get(), 49)[283], UNTOUCHED);
    EXPECT_EQ(row32(dst.get(), 50)[0], UNTOUCHED);
    EXPECT_EQ(row32(dst.get(), 9)[0], UNTOUCHED);
}

// Runs of the mask colour that cover whole groups of eight pixels, either half
// of a group, a run across two groups, none of a group, a group's first or last
// pixel, and the odd pixels at the end of the row, copied from an offset source
// column: every pixel follows the rule.
TEST(MaskedBlit, MaskRunsOfEveryShapeAlongARow)
{
    // 75 is nine groups of eight and three odd pixels, 72 to 74. Starting at source column 3 puts
    // source and destination at different offsets within a group.
    constexpr int W = 75, FROM = 3;
    // By groups: 0 to 15 are two full ones, 16 to 23 has no mask, 27 and 28 sit in the middle of
    // one, 32 to 35 are a first half and 44 to 47 a second half. 55 and 56 are the last and first
    // pixels of adjoining groups, and 71 runs on into the odd pixels.
    auto is_mask = [](int x) {
        return x < 16 || (x >= 27 && x < 29) || (x >= 32 && x < 36) || (x >= 44 && x < 48) || x == 55 || x == 56 ||
               x >= 71;
    };
    bitmap_ptr src = make_bitmap(W + FROM, 2), dst = make_bitmap(W, 2);
    fill_pattern(src.get(), 0x99);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < W; x++)
            if (is_mask(x))
                row32(src.get(), y)[x + FROM] = 0xFF00FF;
    // At the same destination pixel the source value is larger by 0x99 - 0x31 + 3 * 7 = 125, so a
    // pixel taken from the wrong bitmap shows.
    fill_pattern(dst.get(), 0x31);
    // Keeps the destination as it was, since masked_blit overwrites it and masked pixels must
    // equal the old contents.
    bitmap_ptr before = make_bitmap(W, 2);
    blit(dst.get(), before.get(), 0, 0, 0, 0, W, 2);
    masked_blit(src.get(), dst.get(), FROM, 0, 0, 0, W, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < W; x++) {
            uint32_t want = is_mask(x) ? row32(before.get(), y)[x] : row32(src.get(), y)[x + FROM];
            ASSERT_EQ(row32(dst.get(), y)[x], want) << x << "," << y;
        }
}

// Masking happens in the source's depth: a 16-bit source skips 0xF81F.
TEST(MaskedBlit, SkipsTheSourceDepthsMaskWhenConverting)
{
    bitmap_ptr src = make_bitmap(2, 1, 16), dst = make_bitmap(2, 1, 32);
    // putpixel stores the raw 16-bit value without conversion. The second pixel has the same full
    // red but no blue, so it is drawn, and its red 31 widens to 31 << 3 | 31 >> 2 = 255.
    putpixel(src.get(), 0, 0, 0xF81F);
    putpixel(src.get(), 1, 0, 0xF800);
    clear_to_color(dst.get(), 0x123456);
    masked_blit(src.get(), dst.get(), 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(row32(dst.get(), 0)[0], 0x123456u);
    EXPECT_EQ(row32(dst.get(), 0)[1], 0xFF0000u);
}

struct conversion_case {
    const char *name;
    int depth;
    uint32_t rgb32;
    uint32_t raw;  // pixel value at `depth`
};

// Sixteen_LowBitsOfEachChannel: red 0x08 >> 3 = 1 goes to bit 11 and green 0x04 >> 2 = 1 to bit 5,
// giving 0x0820. At 8 bits the value is a palette index. White is in the palette at both 15 and
// 31, and the lower index wins.
const conversion_case conversion_cases[] = {
    {"Sixteen_White", 16, 0xFFFFFF, 0xFFFF},
    {"Sixteen_LowBitsOfEachChannel", 16, 0x080400, 0x0820},
    {"Sixteen_DropsBitsBelowTheTop", 16, 0x07FF07, 0x07E0},
    {"Sixteen_PureBlue", 16, 0x0000FF, 0x001F},
    {"Fifteen_White", 15, 0xFFFFFF, 0x7FFF},
    {"Fifteen_LowBitsOfEachChannel", 15, 0x080808, 0x0421},
    {"Fifteen_GreenHasFiveBits", 15, 0x00FC00, 0x03E0},
    {"TwentyFour_ThreeBytes", 24, 0x123456, 0x123456},
    {"ThirtyTwo_Copy", 32, 0xABCDEF, 0xABCDEF},
    {"Eight_Black", 8, 0x000000, 0},
    {"Eight_WhiteIsTheLowestWhiteEntry", 8, 0xFFFFFF, 15},
    {"Eight_EgaBlue", 8, 0x0000AA, 1},
    {"Eight_EgaBrown", 8, 0xAA5500, 6},
    {"Eight_PureRedIsInTheFirstHueRing", 8, 0xFF0000, 40},
    {"Eight_NearlyRed", 8, 0xF80404, 40},
    {"Eight_MidGrey", 8, 0x808080, 25},
    {"Eight_DarkBlueOfTheLowRing", 8, 0x000041, 176},
};

class DepthConversion : public ::testing::TestWithParam<conversion_case> {};

TEST_P(DepthConversion, BlitIntoTheDepthGivesThePixelValue)
{
    const conversion_case &c = GetParam();
    bitmap_ptr src = make_bitmap(1, 1), dst = make_bitmap(1, 1, c.depth);
    row32(src.get(), 0)[0] = c.rgb32;
    blit(src.get(), dst.get(), 0, 0, 0, 0, 1, 1);
    // Read as stored bytes, so a mistake in reading colours back cannot hide one in the
    // conversion.
    EXPECT_EQ(raw_pixel(dst.get(), 0, 0), c.raw);
}

INSTANTIATE_TEST_SUITE_P(TellingPixels, DepthConversion, ::testing::ValuesIn(conversion_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A whole frame at 16 and 15 bits against the rule "top bits of each channel".
TEST(DepthConversion, WholeFrameKeepsTheTopBitsOfEachChannel)
{
    bitmap_ptr src = make_bitmap(320, 200);
    fill_pattern(src.get(), 0x9876);
    for (int depth : {15, 16}) {
        bitmap_ptr dst = make_bitmap(320, 200, depth);
        blit(src.get(), dst.get(), 0, 0, 0, 0, 320, 200);
        int gbits = depth == 16 ? 6 : 5;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 320; x++) {
                uint32_t c = row32(src.get(), y)[x];
                // Red needs no mask because fill_pattern leaves the top byte zero. It moves to bit
                // 11 at 16 bits and to bit 10 at 15 bits, just above green.
                uint32_t want = (c >> 19) << (5 + gbits) | ((c >> 8 & 0xFF) >> (8 - gbits)) << 5 | (c & 0xFF) >> 3;
                ASSERT_EQ(raw_pixel(dst.get(), x, y), want) << depth << " bits at " << x << "," << y;
            }
    }
}

// The raw value comes before the colour here, the reverse of conversion_case.
struct readback_case {
    const char *name;
    int depth;
    uint32_t raw;
    uint32_t rgb32;
};

const readback_case readback_cases[] = {
    {"Sixteen_White", 16, 0xFFFF, 0xFFFFFF},
    {"Sixteen_Red", 16, 0xF800, 0xFF0000},
    {"Fifteen_White", 15, 0x7FFF, 0xFFFFFF},
    {"TwentyFour", 24, 0x123456, 0x123456},
    {"Eight_EgaBrown", 8, 6, 0xAA5500},
    {"Eight_PureRed", 8, 40, 0xFF0000},
    {"Eight_LastGreyIsWhite", 8, 31, 0xFFFFFF},
    {"Eight_TopEntriesAreBlack", 8, 255, 0x000000},
    // a raw colour such as rand() gives, top byte set: only the channels are read
    {"ThirtyTwo_TopByteIgnored", 32, 0x327B23C6, 0x7B23C6},
};

class ReadBack : public ::testing::TestWithParam<readback_case> {};

TEST_P(ReadBack, BitmapToRgb32WidensEachDepth)
{
    const readback_case &c = GetParam();
    bitmap_ptr b = make_bitmap(1, 1, c.depth);
    putpixel(b.get(), 0, 0, int(c.raw));
    EXPECT_EQ(rgb32_of(b.get())[0], c.rgb32);
}

INSTANTIATE_TEST_SUITE_P(TellingPixels, ReadBack, ::testing::ValuesIn(readback_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The pixels are palette indices, not colours: 40 is pure red, and 2 has green 0xAA, which becomes
// 0xAA >> 2 = 42, shifted by 5 to 0x0540.
TEST(DepthConversion, EightBitSourceReadsThroughTheVgaPalette)
{
    bitmap_ptr src = make_bitmap(2, 1, 8), dst = make_bitmap(2, 1, 16);
    putpixel(src.get(), 0, 0, 40);
    putpixel(src.get(), 1, 0, 2);
    blit(src.get(), dst.get(), 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(raw_pixel(dst.get(), 0, 0), 0xF800u);
    EXPECT_EQ(raw_pixel(dst.get(), 1, 0), 0x0540u);  // 0x00AA00
}

}  // namespace
