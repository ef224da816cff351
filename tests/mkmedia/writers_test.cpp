// The file writers on small pictures where each rule shows: PCX runs and
// padding, the 256-colour reduction with its mask entry, the PNG writer
// the contact sheet uses, and the machine-independent sine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

#include "det_math.h"
#include "media_reading.h"
#include "pcx.h"
#include "platform/png.h"
#include "quantize.h"

namespace {

// Checks each writer against input small enough to work out by hand, or by a round trip. The PCX
// tests compare the encoded body, cut free of header and palette, with exact bytes. Where a whole
// file matters, it goes to a temporary path, ImageMagick's convert turns it into raw RGB, and the
// pixels are compared with the source. The quantizer tests go through quantize and back through
// expand, and the sine and angle functions are held against the standard library.
indexed_picture indexed(int w, int h, std::vector<uint8_t> index)
{
    indexed_picture q;
    q.w = w, q.h = h;
    for (int i = 0; i < 256; i++)
        q.palette[static_cast<size_t>(i)] = rgb(i, 255 - i, i / 2);
    q.index = std::move(index);
    return q;
}

std::string temp_file(const std::string &name)
{
    // The process id keeps test programs running at the same time off each other's files. It
    // follows the extension, as in odd.pcx1234.
    return (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
}

void write(const std::string &path, const std::vector<uint8_t> &bytes)
{
    // The stream is a temporary, so it is flushed and closed when this statement ends, before
    // convert opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(PcxWriter, RunsStayWithinALineAndEscapeHighBytes)
{
    // 3 pixels per line (padded to 4): a run of the odd width's pad must not
    // swallow the next line.
    indexed_picture q = indexed(3, 2, {7, 7, 7, 0xC5, 1, 1});
    std::vector<uint8_t> f = encode_pcx(q);
    std::vector<uint8_t> body(f.begin() + PCX_HEADER_SIZE, f.end() - PCX_PALETTE_SIZE);
    std::vector<uint8_t> expected{0xC3, 7, 0, 0xC1, 0xC5, 0xC2, 1, 0};
    EXPECT_EQ(body, expected);
}

TEST(PcxWriter, LongRunsAreSplitAtSixtyThree)
{
    std::vector<uint8_t> f = encode_pcx(indexed(100, 1, std::vector<uint8_t>(100, 9)));
    std::vector<uint8_t> body(f.begin() + PCX_HEADER_SIZE, f.end() - PCX_PALETTE_SIZE);
    // 100 equal pixels become 63 + 37: a count byte is 0xC0 plus the length, so 0xC0 + 63 = 0xFF
    // and 0xC0 + 37 = 0xE5.
    std::vector<uint8_t> expected{0xFF, 9, 0xE5, 9};
    EXPECT_EQ(body, expected);
}

TEST(PcxWriter, OddWidthDecodesInImageMagick)
{
    std::vector<uint8_t> index;
    for (int i = 0; i < 7 * 5; i++)
        index.push_back(static_cast<uint8_t>(i * 37 % 256));
    indexed_picture q = indexed(7, 5, index);
    std::string path = temp_file("odd.pcx");
    write(path, encode_pcx(q));
    std::vector<uint8_t> got = command_output("convert '" + path + "' -depth 8 rgb:-");
    std::filesystem::remove(path);
    ASSERT_EQ(got.size(), 7u * 5 * 3);
    for (size_t i = 0; i < index.size(); i++) {
        uint32_t c = q.palette[index[i]];
        EXPECT_EQ(got[3 * i], red(c));
        EXPECT_EQ(got[3 * i + 1], green(c));
        EXPECT_EQ(got[3 * i + 2], blue(c));
    }
}

TEST(Quantizer, FewColoursAreKeptExactly)
{
    picture p = make_picture(4, 1, 0);
    // Three distinct colours fit the palette, so even 0x000001 must survive as itself.
    p.px = {0x102030, 0xFFFFFF, 0x102030, 0x000001};
    EXPECT_EQ(expand(quantize(p)).px, p.px);
}

TEST(Quantizer, ManyColoursKeepTheMaskApartAndNearTheOriginal)
{
    picture p = make_picture(256, 64, 0);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 256; x++)
            p.px[static_cast<size_t>(y) * 256 + x] = (x + y) % 17 == 0 ? MASK_COLOR : rgb(x, y * 4, 255 - x);
    p.px[1] = 0xFE00FF;  // a lone colour next to the mask: mapped elsewhere, never to it
    indexed_picture q = quantize(p);
    EXPECT_EQ(q.palette[MASK_INDEX], MASK_COLOR);
    picture back = expand(q);
    for (size_t i = 0; i < p.px.size(); i++) {
        // Tested both ways: no mask pixel may be lost, and no other pixel may turn into the mask,
        // pixel 1 included.
        EXPECT_EQ(back.px[i] == MASK_COLOR, p.px[i] == MASK_COLOR) << i;
        if (p.px[i] != MASK_COLOR && i != 1) {
            EXPECT_LE(std::abs(red(back.px[i]) - red(p.px[i])), 24) << i;
            EXPECT_LE(std::abs(green(back.px[i]) - green(p.px[i])), 24) << i;
        }
    }
}

TEST(PngWriter, ImageMagickReadsTheWrittenPicture)
{
    picture p = make_picture(301, 250, 0);  // an odd width: no row is a whole number of words
    // The multiplier is odd, so the low 24 bits differ for all 75250 pixels and no misplaced pixel
    // can pass for another.
    for (size_t i = 0; i < p.px.size(); i++)
        p.px[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    std::string path = temp_file("sheet.png");
    ASSERT_TRUE(save_png(path.c_str(), p.px.data(), p.w, p.h));
    std::vector<uint8_t> got = command_output("convert '" + path + "' -depth 8 rgb:-");
    std::filesystem::remove(path);
    ASSERT_EQ(got.size(), p.px.size() * 3);
    // 997 is 94 more than three rows of 301, so the samples move across the columns instead of
    // staying in one.
    for (size_t i = 0; i < p.px.size(); i += 997)
        EXPECT_EQ(rgb(got[3 * i], got[3 * i + 1], got[3 * i + 2]), p.px[i]) << i;
}

TEST(DeterministicMath, SineAndAngleMatchTheLibraryClosely)
{
    for (double x : {-40.0, -3.0, -PI / 2, 0.0, 0.1, 1.0, PI / 4, 2.5, 7.0, 1000.0}) {
        EXPECT_NEAR(det_sin(x), std::sin(x), 1e-12) << x;
        EXPECT_NEAR(det_cos(x), std::cos(x), 1e-12) << x;
    }
    // The pairs are y before x, as in std::atan2. They cover the axes and the signs where the
    // quadrant must be corrected, such as (0, -1), which gives pi.
    for (auto [y, x] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {1.0, -1.0}, {-2.0, -0.5}, {-0.3, 4.0}, {0.0, -1.0}})
        EXPECT_NEAR(det_atan2(y, x), std::atan2(y, x), 1e-12) << y << "," << x;
}
