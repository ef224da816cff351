// The video: frames and sound piped into ffmpeg, which encodes them into the
// container that the file name asks for, at the quality and size asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/options.h"

// Starts ffmpeg writing the output `output_id` at frame_rate() frames a second.
bool video_open(const capture_options &o, int output_id, std::string &err);

void video_frame(const uint32_t *pixels);                // 320x200, 0x00RRGGBB
void video_sound(const uint8_t *samples, size_t bytes);  // unsigned 8-bit stereo

// Ends the streams and waits for ffmpeg; false with `err` set if it failed.
bool video_close(std::string &err);

// With more than one core the video is encoded in segments at once: the
// capture forks at each segment's first frame, the child encodes the
// segment and ends, and video_close joins the segments with the sound
// without encoding them again. In a segment's process the recorder gives
// only the clip's frames, and calls video_segment_end when they stop.
bool video_in_segment();
[[noreturn]] void video_segment_end();  // finishes the segment's file and ends the process

// The encoder's settings for `o` (what follows the inputs on ffmpeg's command line).
std::vector<std::string> video_settings(const capture_options &o);
