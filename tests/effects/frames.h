// Small helpers for the effect tests: 320x200 32-bit bitmaps, pictures whose
// every pixel says where it came from, and the literal loops of the effects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/screen.h"
#include "core/types.h"
#include "platform/gfx.h"
#include "support/bitmap_ptr.h"

// A 320x200 32-bit bitmap filled with one pixel value.
bitmap_ptr new_frame(uint32_t fill);

inline uint32_t &px(BITMAP *b, int x, int y) { return row32(b, y)[x]; }
inline uint32_t px(const BITMAP *b, int x, int y) { return row32(b, y)[x]; }

// Every pixel holds its own position, 0x00YYYXXX-style: (y << 12) | x, so a
// copied pixel can be traced back to its source. None equals the mask colour.
uint32_t position_pixel(int x, int y);
int pixel_x(uint32_t p);
int pixel_y(uint32_t p);
bitmap_ptr position_picture();

// Random pixels (top byte included) and random byte maps, reproducible by seed.
bitmap_ptr random_picture(unsigned seed);
std::vector<uchar> random_map(unsigned seed);

// Builds the shared tables the effects read (cosinus, dist, base, costab), once
// per process, with the show's own builders.
void use_tables();
// Puts the plasma's phases back to their start-up values.
void reset_plasma_phases();

bool same_pixels(const BITMAP *a, const BITMAP *b);
void copy_pixels(const BITMAP *from, BITMAP *to);

// The effects written as plain loops, one pixel at a time, in the documented
// visiting order: the yardstick for the optimised versions. Only valid inside
// the documented domains.
void literal_blur(BITMAP *buffer);
void literal_bump(const uchar *s, uchar *dest, int i, int j);
void literal_de(BITMAP *src, BITMAP *dest, int fac, int t);
void literal_de2(BITMAP *src, BITMAP *dest, int fac, int t);
void literal_spi(BITMAP *bu, BITMAP *vs, float cosi, float sini);
void literal_onde(const uint *dist1, const uint *dist2, int k, char h, uchar *dest);
