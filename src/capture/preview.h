// The preview: a short loop for a web page, a few seconds of each scene at
// 320x200, as an animated WebP (lossy at quality 70: the noisy effects would
// make a lossless loop of every scene twice too large for a page) or GIF (a
// palette of its own for every frame and no dithering, so a frame of at most
// 256 colours keeps them all; at 24 and 32 bits some effects shade with more,
// which a GIF cannot hold).
#pragma once

#include <cstdint>
#include <string>

constexpr int PREVIEW_SECONDS = 2;  // of each scene, where its effect shows best (sections.cpp)
constexpr int PREVIEW_RATE = 15;    // frames a second at most: small enough for a web page

// The preview's frame rate at the show's.
int preview_rate();
// True when frame `k` of a scene (from 0) goes into the preview, which keeps
// one frame of the show at each of its own.
bool preview_takes(long k);

// The format chosen by the name's extension: empty when it is neither .webp nor .gif.
std::string preview_format(const std::string &file);

// Starts ffmpeg writing the output `output_id`; false with `err` set.
bool preview_open(int output_id, std::string &err);
void preview_frame(const uint32_t *pixels);  // 320x200, 0x00RRGGBB
bool preview_close(std::string &err);

struct preview_counts {
    long frames = 0, beyond_gif = 0;  // beyond_gif: frames of more than 256 colours
};
preview_counts preview_made();
