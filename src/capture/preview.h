// The preview: a short loop for a web page, a few seconds of each scene at
// 320x200, as an animated WebP (lossless) or GIF (a palette of its own for
// every frame, so no colour is lost: a frame of the show has at most 256).
#pragma once

#include <cstdint>
#include <string>

constexpr double PREVIEW_SECONDS = 2.5;  // taken from the start of each scene

// The format chosen by the name's extension: empty when it is neither .webp nor .gif.
std::string preview_format(const std::string &file);

// Starts ffmpeg writing `file`; false with `err` set.
bool preview_open(const std::string &file, std::string &err);
void preview_frame(const uint32_t *pixels);  // 320x200, 0x00RRGGBB
bool preview_close(std::string &err);
