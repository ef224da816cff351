// PNG files of 0x00RRGGBB pixels (stills, storyboards, contact sheets): 8-bit
// RGB, deflated by zlib.
#pragma once

#include <cstdint>
#include <vector>

// The whole file's bytes; empty only if zlib fails.
std::vector<uint8_t> encode_png(const uint32_t *pixels, int w, int h);

// Writes the file; false when it cannot be encoded, written, or closed.
bool save_png(const char *filename, const uint32_t *pixels, int w, int h);
