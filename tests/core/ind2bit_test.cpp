// Indexed 320x200 frames through a table of pixel values.
#include <gtest/gtest.h>

#include <vector>

#include "core/demo.h"
#include "core/media.h"

namespace {

// Each test fills an indexed frame, runs ind2bit once into a 32-bit bitmap and compares pixels
// with the table entries their indices select. The fixture rebuilds frame, table and bitmap for
// each test, so a test changes only what it needs before the call.
constexpr uint32_t UNTOUCHED = 0x5A5A5A5A;

struct Ind2bit : ::testing::Test {
    std::vector<uchar> frame = std::vector<uchar>(SCREEN_PIXELS, 0);
    std::vector<uint> ipal = std::vector<uint>(256);
    BITMAP *dest = nullptr;

    void SetUp() override
    {
        // Must come before create_bitmap, which takes the current colour depth; row32 then
        // addresses four-byte pixels.
        set_color_depth(32);
        // Larger than the frame, to see that nothing outside 320x200 is written.
        dest = create_bitmap(SCREEN_W + 10, SCREEN_H + 10);
        for (int y = 0; y < dest->h; ++y)
            for (int x = 0; x < dest->w; ++x)
                row32(dest, y)[x] = UNTOUCHED;
        // The entries rise strictly from 7 to 0x01010104, so no two indices share a value and none
        // equals UNTOUCHED.
        for (int k = 0; k < 256; ++k)
            ipal[k] = uint(0x010203 * k + 7);
    }
    void TearDown() override { destroy_bitmap(dest); }

    uint32_t pixel(int x, int y) const { return row32(dest, y)[x]; }
};

}  // namespace

TEST_F(Ind2bit, AllZeroFrameIsFilledWithEntryZero)
{
    ind2bit(frame.data(), dest, ipal.data());
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            ASSERT_EQ(pixel(x, y), ipal[0]) << x << "," << y;
}

TEST_F(Ind2bit, ColumnIndicesGiveOnePixelBandsRepeatedInEveryRow)
{
    // Columns 256 to 319 wrap to indices 0 to 63, since an index is one byte.
    for (size_t i = 0; i < SCREEN_PIXELS; ++i)
        frame[i] = uchar((i % SCREEN_W) % 256);
    ind2bit(frame.data(), dest, ipal.data());
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            ASSERT_EQ(pixel(x, y), ipal[x % 256]) << x << "," << y;
}

TEST_F(Ind2bit, SourceIndexRunsRowByRow)
{
    // Pixel 320 is the first with index 1, so it must land at (0, 1); the last row, 199, still
    // fits a byte.
    for (size_t i = 0; i < SCREEN_PIXELS; ++i)
        frame[i] = uchar(i / SCREEN_W);  // row number as the index
    ind2bit(frame.data(), dest, ipal.data());
    EXPECT_EQ(pixel(0, 1), ipal[1]);
    EXPECT_EQ(pixel(319, 1), ipal[1]);
    EXPECT_EQ(pixel(0, 199), ipal[199]);
}

TEST_F(Ind2bit, TopByteOfTheEntryIsKept)
{
    ipal[0] = 0xAB123456;
    ipal[255] = 0xFF00FF00;
    frame[1] = 255;
    ind2bit(frame.data(), dest, ipal.data());
    EXPECT_EQ(pixel(0, 0), 0xAB123456u);
    EXPECT_EQ(pixel(1, 0), 0xFF00FF00u);
}

TEST_F(Ind2bit, WritesOnlyTheTopLeft320By200)
{
    // The frame is all zero and entry 0 is 7, so a stray write would replace the marker visibly.
    ind2bit(frame.data(), dest, ipal.data());
    for (int y = 0; y < dest->h; ++y)
        for (int x = 0; x < dest->w; ++x)
            if (x >= SCREEN_W || y >= SCREEN_H) {
                ASSERT_EQ(pixel(x, y), UNTOUCHED) << x << "," << y;
            }
}

TEST_F(Ind2bit, SourceAndTableAreNotModified)
{
    for (size_t i = 0; i < SCREEN_PIXELS; ++i)
        frame[i] = uchar(i * 7);
    std::vector<uchar> frame_before = frame;
    std::vector<uint> ipal_before = ipal;
    ind2bit(frame.data(), dest, ipal.data());
    EXPECT_EQ(frame, frame_before);
    EXPECT_EQ(ipal, ipal_before);
}
