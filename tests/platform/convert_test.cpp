// Conversion from and to 32 bits at every depth, over rows of every length
// that it cuts into blocks and the pixels left after them. Reading back as
// 0x00RRGGBB repeats each channel's top bits into the bits below; writing
// keeps the top bits of each channel (8 bits: the nearest palette entry) and
// nothing of a raw pixel's top byte.
#include "bitmap_helpers.h"
#include "platform/pixel_formats.h"
#include "platform/vga_palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace {

uint32_t widened(uint32_t channel, int bits)
{
    uint32_t v = channel << (8 - bits);
    for (int have = bits; have < 8; have += bits)
        v |= v >> have;
    return v & 0xFF;
}

uint32_t expected_rgb32(int depth, uint32_t raw)
{
    switch (depth) {
    case 8: {  // the VGA palette's 6-bit channels
        const RGB &entry = vga_default_palette()[raw];
        return widened(entry.r, 6) << 16 | widened(entry.g, 6) << 8 | widened(entry.b, 6);
    }
    case 15:
        return widened(raw >> 10 & 31, 5) << 16 | widened(raw >> 5 & 31, 5) << 8 | widened(raw & 31, 5);
    case 16:
        return widened(raw >> 11 & 31, 5) << 16 | widened(raw >> 5 & 63, 6) << 8 | widened(raw & 31, 5);
    default:
        return raw & 0xFFFFFF;
    }
}

class RowsToRgb32 : public ::testing::TestWithParam<int> {};

TEST_P(RowsToRgb32, EveryPixelOfEveryRowLengthFollowsTheRule)
{
    const int depth = GetParam();
    const uint32_t raw_mask = depth == 32 ? 0xFFFFFFFF : (1u << depth) - 1;
    std::mt19937 random{uint32_t(depth)};
    for (int w : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 320}) {
        bitmap_ptr b = make_bitmap(w, 3, depth);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < w; x++)
                putpixel(b.get(), x, y, int(random() & raw_mask));
        std::vector<uint32_t> rgb = rgb32_of(b.get());
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < w; x++)
                ASSERT_EQ(rgb[size_t(y) * w + x], expected_rgb32(depth, raw_pixel(b.get(), x, y)))
                    << depth << " bits, width " << w << ", pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RowsToRgb32, ::testing::Values(8, 15, 16, 24, 32));

// The palette entry nearest at 6 bits a channel, the lowest of equals.
uint32_t nearest_entry(uint32_t r, uint32_t g, uint32_t b)
{
    const RGB *palette = vga_default_palette();
    int best = 0, best_distance = INT_MAX;
    for (int i = 0; i < 256; i++) {
        int dr = int(r >> 2) - palette[i].r, dg = int(g >> 2) - palette[i].g, db = int(b >> 2) - palette[i].b;
        if (dr * dr + dg * dg + db * db < best_distance)
            best = i, best_distance = dr * dr + dg * dg + db * db;
    }
    return uint32_t(best);
}

uint32_t expected_packed(int depth, uint32_t rgb)
{
    uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    switch (depth) {
    case 8:
        return nearest_entry(r, g, b);
    case 15:
        return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case 16:
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    default:
        return rgb & 0xFFFFFF;
    }
}

class RowsFromRgb32 : public ::testing::TestWithParam<int> {};

TEST_P(RowsFromRgb32, EveryPixelOfEveryRowLengthKeepsTheTopBits)
{
    const int depth = GetParam();
    std::mt19937 random{uint32_t(depth)};
    for (int w : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 320}) {
        bitmap_ptr src = make_bitmap(w, 3), dst = make_bitmap(w, 3, depth);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < w; x++)
                // top bytes set, as rand() colours have them; runs of a colour every third pixel
                row32(src.get(), y)[x] = x % 3 == 2 ? row32(src.get(), y)[x - 1] : random();
        blit(src.get(), dst.get(), 0, 0, 0, 0, w, 3);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < w; x++)
                ASSERT_EQ(raw_pixel(dst.get(), x, y), expected_packed(depth, row32(src.get(), y)[x]))
                    << depth << " bits, width " << w << ", pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RowsFromRgb32, ::testing::Values(8, 15, 16, 24));

}  // namespace
