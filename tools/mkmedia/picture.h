// True-colour pictures as the generator paints them, pixels 0x00RRGGBB, and the
// colour arithmetic shared by all the art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/screen.h"

constexpr uint32_t MASK_COLOR = 0xFF00FF;  // transparent in masked pictures

struct picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // row after row
};

picture make_picture(int w, int h, uint32_t fill);

inline uint32_t rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
inline int red(uint32_t c) { return static_cast<int>(c >> 16 & 255); }
inline int green(uint32_t c) { return static_cast<int>(c >> 8 & 255); }
inline int blue(uint32_t c) { return static_cast<int>(c & 255); }

// a towards b by t/255, rounded.
uint32_t mix(uint32_t a, uint32_t b, int t);
// Each channel times k/256, saturated.
uint32_t scale(uint32_t c, int k);
// Channel-wise sum, saturated: light added to a picture.
uint32_t add(uint32_t a, uint32_t b);

// Lays colour c over pixel (x, y) with coverage alpha 0..255; outside is ignored.
void blend_pixel(picture &p, int x, int y, uint32_t c, int alpha);
void add_pixel(picture &p, int x, int y, uint32_t c, int amount);

// A colour ramp through stops at positions 0..255 (ascending, first at 0, last at 255).
struct colour_stop {
    int at;
    uint32_t colour;
};
uint32_t ramp(const std::vector<colour_stop> &stops, int t);

void vertical_gradient(picture &p, const std::vector<colour_stop> &stops);

// Copies src over dst at (x, y); mask-coloured pixels of src are skipped.
void overlay(picture &dst, const picture &src, int x, int y);
