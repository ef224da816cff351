// The show's raw files: ColoRIX height pictures (.sci) and the colour table
// "blood" of 256 ready 32-bit pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/screen.h"

constexpr int SCI_HEADER_SIZE = 10, SCI_PALETTE_SIZE = 768;
constexpr int HEIGHT_MAP_SIZE = SCREEN_PIXELS;
constexpr int BLOOD_SIZE = 256 * 4;

// A 320x200 ColoRIX file ("RIX3", VGA palette, uncompressed) holding these
// 64,000 bytes, with a grey palette so that viewers show the heights.
std::vector<uint8_t> encode_sci(const std::vector<uint8_t> &heights);

// The ramp black, deep red, red, orange, near white: entry k as blue, green, red, 0.
std::vector<uint32_t> blood_colours();
std::vector<uint8_t> encode_blood(const std::vector<uint32_t> &colours);
