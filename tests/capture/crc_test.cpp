// The timeline's CRC against zlib's CRC-32 of the same pixels masked and laid
// end to end: both ways of computing it (the vector one where the CPU has it),
// rows apart in memory, the top bytes set, and the screen at every depth.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "capture/rgb_crc.h"
#include "capture/timeline.h"
#include "core/screen.h"
#include "platform/bitmap_helpers.h"
#include "platform/pixel_formats.h"

namespace {

// Rows of `width` random pixels, top bytes included, `pad` random words after
// each row; the first row starts `offset` words into the buffer.
struct pixel_rows {
    pixel_rows(int width, int count, int pad, int offset) : width(width), count(count), stride(width + pad)
    {
        std::mt19937 random{uint32_t(width * 1000 + count)};
        words.resize(size_t(offset) + size_t(stride) * count);
        for (uint32_t &w : words)
            w = random();
        first = words.data() + offset;
    }
    ptrdiff_t pitch() const { return ptrdiff_t(stride) * 4; }
    uint32_t zlib_crc(uint32_t crc) const
    {
        std::vector<uint32_t> masked;
        for (int y = 0; y < count; y++)
            for (int x = 0; x < width; x++)
                masked.push_back(first[size_t(y) * stride + x] & 0xFFFFFF);
        if (masked.empty())  // zlib answers a null buffer with its initial value
            return crc;
        return uint32_t(crc32(crc, reinterpret_cast<const Bytef *>(masked.data()), uInt(masked.size() * 4)));
    }
    int width, count, stride;
    std::vector<uint32_t> words;
    const uint32_t *first;
};

struct rows_case {
    const char *name;
    int width, count, pad, offset;
    uint32_t crc;  // carried on from
};

const rows_case rows_cases[] = {
    {"OneBlock", 16, 1, 0, 0, 0},
    {"TheScreen", SCREEN_W, SCREEN_H, 0, 0, 0},
    {"RowsApart", SCREEN_W, 8, 24, 0, 0},
    {"OddlyPlacedRows", 64, 3, 1, 1, 0},
    {"CarriedOn", SCREEN_W, 8, 0, 0, 0x8BADF00D},
    {"WidthNoMultipleOfTheBlock", 33, 5, 3, 0, 0x1234},
    {"NarrowerThanABlock", 7, 4, 0, 0, 0},
    {"NoRows", SCREEN_W, 0, 0, 0, 0x5EED},
};

class RgbCrc : public ::testing::TestWithParam<rows_case> {};

TEST_P(RgbCrc, IsZlibsCrcOfTheMaskedRowsEndToEnd)
{
    const rows_case &c = GetParam();
    pixel_rows rows(c.width, c.count, c.pad, c.offset);
    uint32_t expected = rows.zlib_crc(c.crc);
    EXPECT_EQ(rgb_crc32(c.crc, rows.first, rows.pitch(), c.width, c.count), expected);
    EXPECT_EQ(rgb_crc32_portable(c.crc, rows.first, rows.pitch(), c.width, c.count), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RgbCrc, ::testing::ValuesIn(rows_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Split anywhere between rows, the CRC carried on gives the same value.
TEST(RgbCrcCarriedOn, GivesTheCrcOfTheWhole)
{
    pixel_rows rows(SCREEN_W, 10, 0, 0);
    uint32_t whole = rgb_crc32(0, rows.first, rows.pitch(), SCREEN_W, 10);
    for (int split = 1; split < 10; split++) {
        uint32_t crc = rgb_crc32(0, rows.first, rows.pitch(), SCREEN_W, split);
        const uint32_t *rest = rows.first + size_t(split) * rows.stride;
        EXPECT_EQ(rgb_crc32(crc, rest, rows.pitch(), SCREEN_W, 10 - split), whole) << "split at row " << split;
    }
}

class ScreenCrc : public ::testing::TestWithParam<int> {};

// At every depth, the CRC of the screen converted to 0x00RRGGBB; at 32 bits
// the top bytes of the raw pixels are set and do not count.
TEST_P(ScreenCrc, IsTheCrcOfTheConvertedScreen)
{
    const int depth = GetParam();
    bitmap_ptr screen = make_bitmap(SCREEN_W, SCREEN_H, depth);
    std::mt19937 random{uint32_t(depth)};
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            write_pixel(depth, screen->line[y] + x * bytes_per_pixel(depth), random());
    std::vector<uint32_t> rgb = rgb32_of(screen.get());
    EXPECT_EQ(screen_crc(screen.get()), crc32(0, reinterpret_cast<const Bytef *>(rgb.data()), uInt(rgb.size() * 4)));
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenCrc, ::testing::Values(8, 15, 16, 24, 32));

TEST(ScreenCrcBeforeTheMode, IsThatOfABlackScreen)
{
    std::vector<uint32_t> black(SCREEN_PIXELS, 0);
    EXPECT_EQ(screen_crc(nullptr), crc32(0, reinterpret_cast<const Bytef *>(black.data()), uInt(black.size() * 4)));
}

}  // namespace
