// A sprite draws exactly what a masked blit of its picture draws: the same
// pixels kept and skipped, cut to the same rectangles, at every depth.
#include "bitmap_helpers.h"
#include "platform/rle_sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct sprite_case {
    const char *name;
    int picture_w, picture_h;
    int w, h;  // the part the sprite is made of
    int x, y;  // where it is drawn
    int cl, ct, cr, cb;
    int depth;  // of the destination
};

const sprite_case SPRITE_CASES[] = {
    {"WholeFrame", 320, 200, 320, 200, 0, 0, 0, 0, 320, 200, 32},
    {"TopLeftPartOfALargerPicture", 400, 260, 150, 100, 10, 6, 0, 0, 320, 200, 32},
    {"PartLargerThanThePicture", 160, 120, 320, 200, 163, 84, 0, 0, 320, 200, 32},
    {"PastEveryEdge", 320, 200, 320, 200, -7, -9, 0, 0, 320, 200, 32},
    {"PastRightAndBottom", 200, 150, 200, 150, 250, 120, 0, 0, 320, 200, 32},
    {"NarrowClipRectangle", 320, 200, 320, 200, 3, 2, 17, 9, 250, 111, 32},
    {"FarOutside", 64, 64, 64, 64, INT_MIN + 5, INT_MAX - 5, 0, 0, 320, 200, 32},
    {"Into16Bits", 320, 200, 320, 200, 5, -3, 0, 0, 320, 200, 16},
    {"Into8Bits", 320, 200, 320, 200, -2, 4, 10, 10, 300, 190, 8},
};

// A pattern cut by runs of the mask colour of every length from 0 to 6, with
// top bytes set on some pixels (0xFFFF00FF is not the mask colour).
bitmap_ptr masked_picture(int w, int h)
{
    bitmap_ptr b = make_bitmap(w, h);
    fill_pattern(b.get(), 0x30507);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int phase = (x + 3 * y) % 13, gap = y % 7;
            uint32_t &p = row32(b.get(), y)[x];
            if (phase < gap)
                p = MASK_COLOR_32;
            else if (phase == 12)
                p = 0xFF000000u | uint32_t(MASK_COLOR_32);
            else if (phase == 11)
                p |= 0xAB000000u;
        }
    return b;
}

bitmap_ptr background(int depth, const sprite_case &c)
{
    bitmap_ptr b = make_bitmap(320, 200, depth);
    bitmap_ptr pattern = make_bitmap(320, 200);
    fill_pattern(pattern.get(), 0x5A5A5A);
    blit(pattern.get(), b.get(), 0, 0, 0, 0, 320, 200);
    b->cl = c.cl, b->ct = c.ct, b->cr = c.cr, b->cb = c.cb;
    return b;
}

void PrintTo(const sprite_case &c, std::ostream *os) { *os << c.name; }

class SpriteDraw : public ::testing::TestWithParam<sprite_case> {};

TEST_P(SpriteDraw, IsTheMaskedBlitOfItsPicture)
{
    const sprite_case &c = GetParam();
    bitmap_ptr picture = masked_picture(c.picture_w, c.picture_h);
    bitmap_ptr drawn = background(c.depth, c), blitted = background(c.depth, c);
    const rle_sprite sprite(picture.get(), c.w, c.h);
    fill_pattern(picture.get(), 0x999);  // the sprite keeps its own pixels
    sprite.draw(drawn.get(), c.x, c.y);
    bitmap_ptr original = masked_picture(c.picture_w, c.picture_h);
    masked_blit(original.get(), blitted.get(), 0, 0, c.x, c.y, c.w, c.h);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++)
            ASSERT_EQ(raw_pixel(drawn.get(), x, y), raw_pixel(blitted.get(), x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteDraw, ::testing::ValuesIn(SPRITE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
