// Writes 0x00RRGGBB pixels as a PNG file (for stills, storyboards, contact sheets).
#pragma once

#include <cstdint>

bool save_png(const char *filename, const uint32_t *pixels, int w, int h);
