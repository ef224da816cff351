// PNG files of 0x00RRGGBB pixels (stills, storyboards), written through a
// checked writer: a full disk stops the run instead of leaving a cut file.
#pragma once

#include <cstdint>

// Writes the picture into output `output_id` and closes it; aborts the run on failure.
void write_png(int output_id, const uint32_t *pixels, int w, int h);
