#include "raw_media.h"

#include "picture.h"

namespace {

constexpr uint8_t SCI_PALETTE_VGA = 0xAF, SCI_UNCOMPRESSED = 0x00;

}  // namespace

std::vector<uint8_t> encode_sci(const std::vector<uint8_t> &heights)
{
    std::vector<uint8_t> out{
        'R', 'I', 'X', '3', SCREEN_W & 255, SCREEN_W >> 8, SCREEN_H, 0, SCI_PALETTE_VGA, SCI_UNCOMPRESSED};
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 3; k++)
            out.push_back(static_cast<uint8_t>(i >> 2));
    out.insert(out.end(), heights.begin(), heights.end());
    return out;
}

std::vector<uint32_t> blood_colours()
{
    // Fire from a deep red, not from black: the unlit parts of a bump frame
    // (entry 0 and the low entries) still show the relief and the waves.
    const std::vector<colour_stop> stops{
        {0, rgb(84, 14, 18)},    {24, rgb(128, 22, 20)},   {64, rgb(176, 30, 16)},    {112, rgb(214, 38, 14)},
        {160, rgb(240, 90, 20)}, {204, rgb(255, 160, 40)}, {236, rgb(255, 220, 120)}, {255, rgb(255, 250, 236)},
    };
    std::vector<uint32_t> colours;
    for (int k = 0; k < 256; k++)
        colours.push_back(ramp(stops, k));
    return colours;
}

std::vector<uint8_t> encode_blood(const std::vector<uint32_t> &colours)
{
    std::vector<uint8_t> out;
    for (uint32_t c : colours)
        out.insert(out.end(),
                   {static_cast<uint8_t>(blue(c)), static_cast<uint8_t>(green(c)), static_cast<uint8_t>(red(c)), 0});
    return out;
}
