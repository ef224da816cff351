// The video: frames and sound piped into an ffmpeg process, which encodes
// them into the container that the file name asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// True when an ffmpeg program is on the PATH.
bool ffmpeg_available();

// Starts ffmpeg writing `file`: 320x200 frames at the frame rate, scaled 5x
// across and 6x down to 1600x1200 (crisp), or kept at 320x200 with a 5:6
// sample aspect ratio when `native`.
bool video_open(const std::string &file, bool native, std::string &err);

void video_frame(const uint32_t *pixels);                // 320x200, 0x00RRGGBB
void video_sound(const uint8_t *samples, size_t bytes);  // unsigned 8-bit stereo

// Ends the streams and waits for ffmpeg; false with `err` set if it failed.
bool video_close(std::string &err);
