// ZSoft PCX version 5: 8 bits per pixel, one plane, run-length encoded, with
// the 256-colour palette after the picture (a 0x0C byte, then 768 bytes RGB).
#pragma once

#include <cstdint>
#include <vector>

#include "quantize.h"

constexpr int PCX_HEADER_SIZE = 128;
constexpr int PCX_PALETTE_SIZE = 769;  // marker and 256 RGB triples

std::vector<uint8_t> encode_pcx(const indexed_picture &q);
// Reads back what encode_pcx writes (8-bit, one plane); false on anything else.
bool decode_pcx(const std::vector<uint8_t> &file, indexed_picture &q);
