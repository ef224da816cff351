// The timeline: a CSV line for every frame recorded, so that two runs can be
// compared frame by frame and a section's frames counted. The CRC-32 (zlib's
// polynomial, capture/rgb_crc.h) is that of the 320x200 screen as
// 0x00RRGGBB 32-bit little-endian words.
#pragma once

#include <cstdint>

#include "capture/file_writer.h"

struct BITMAP;

class timeline_writer {
public:
    explicit timeline_writer(int output_id);                         // writes the header line
    void frame(long frame, int pos, int row, const BITMAP *screen);  // at the frame's own time; a null screen is black
    void frame_at(long frame, int64_t micros, int pos, int row, const BITMAP *screen);
    void finish() { out.close(); }

private:
    file_writer out;
};

// The CRC-32 of the 320x200 screen, at any depth, as the timeline gives it
// (a null screen, before the show sets its mode, is black).
uint32_t screen_crc(const BITMAP *screen);
