// What the bitmap files share about pixel layouts: the SDL pixel format of each
// colour depth, its pixel size and mask colour, and conversion of whole rows.
#pragma once

#include <cstdint>

struct BITMAP;

bool valid_depth(int depth);              // 8, 15, 16, 24 or 32
uint32_t sdl_format_of_depth(int depth);  // SDL_PIXELFORMAT_*
int bytes_per_pixel(int depth);
uint32_t mask_color_of_depth(int depth);  // the pixel value masked_blit skips

// A bitmap of an explicit depth (create_bitmap uses the current one).
BITMAP *create_bitmap_ex(int depth, int w, int h);

int bitmap_pitch(const BITMAP *bmp);  // bytes from one row to the next

// Reads and writes one raw pixel value of `depth` at p.
uint32_t read_pixel(int depth, const unsigned char *p);
void write_pixel(int depth, unsigned char *p, uint32_t value);

// bitmap_to_rgb32 into rows `dst_pitch` bytes apart (a locked texture).
void bitmap_rows_to_rgb32(const BITMAP *bmp, unsigned char *dst, int dst_pitch);
// The same for rows first .. first+count-1 only.
void bitmap_band_to_rgb32(const BITMAP *bmp, int first, int count, unsigned char *dst, int dst_pitch);
// One row of a 32-bit bitmap as 0x00RRGGBB (the top byte cleared); src and dst do not overlap.
void row_to_rgb32_32(const uint32_t *src, uint32_t *dst, int w);

// Converts a w x h block of pixels between depths (rows `*_pitch` bytes apart).
void convert_pixels(int src_depth, const unsigned char *src, int src_pitch, int dst_depth, unsigned char *dst,
                    int dst_pitch, int w, int h);
