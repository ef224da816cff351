// Ordinary tools read every picture as the colours the generator painted
// (after the reduction to 256 colours): ImageMagick and netpbm's pcxtoppm.
#include <gtest/gtest.h>

#include <string>

#include "media_reading.h"
#include "media_set.h"
#include "quantize.h"

namespace {

std::vector<uint8_t> meant_rgb(const picture_file &f)
{
    picture p = expand(quantize(f.make()));
    std::vector<uint8_t> out;
    for (uint32_t c : p.px)
        out.insert(out.end(),
                   {static_cast<uint8_t>(red(c)), static_cast<uint8_t>(green(c)), static_cast<uint8_t>(blue(c))});
    return out;
}

// The pixels of a binary PPM, after its header of three numbers.
std::vector<uint8_t> ppm_pixels(const std::vector<uint8_t> &ppm, int &w, int &h)
{
    std::string text(ppm.begin(), ppm.begin() + static_cast<long>(std::min<size_t>(ppm.size(), 64)));
    int maxval = 0, used = 0;
    if (std::sscanf(text.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &used) != 3 || maxval != 255)
        return {};
    return std::vector<uint8_t>(ppm.begin() + used + 1, ppm.end());
}

}  // namespace

TEST(MediaDecoding, ImageMagickReadsThePixelsWeMeant)
{
    for (const picture_file &f : PICTURE_FILES) {
        std::vector<uint8_t> got = command_output("convert '" + data_path(f.name) + "' -depth 8 rgb:- 2>/dev/null");
        EXPECT_TRUE(got == meant_rgb(f)) << f.name << ": " << got.size() << " bytes decoded";
    }
}

TEST(MediaDecoding, PcxtoppmReadsThePixelsWeMeant)
{
    for (const picture_file &f : PICTURE_FILES) {
        int w = 0, h = 0;
        std::vector<uint8_t> got = ppm_pixels(command_output("pcxtoppm '" + data_path(f.name) + "' 2>/dev/null"), w, h);
        EXPECT_TRUE(got == meant_rgb(f)) << f.name << ": " << w << "x" << h;
    }
}
