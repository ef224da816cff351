// Anti-aliased shapes drawn from their distance functions: each pixel is
// covered by how far its centre lies inside the outline (one pixel of ramp).
#pragma once

#include "picture.h"

void fill_disc(picture &p, double cx, double cy, double r, uint32_t c);
void fill_ring(picture &p, double cx, double cy, double r, double width, uint32_t c);
void draw_line(picture &p, double x0, double y0, double x1, double y1, double width, uint32_t c);
void fill_box(picture &p, double x0, double y0, double x1, double y1, double radius, uint32_t c);
// Light added around a segment, falling off over `reach` pixels beyond its core.
void glow_line(picture &p, double x0, double y0, double x1, double y1, double core, double reach, uint32_t c);
void glow_disc(picture &p, double cx, double cy, double r, double reach, uint32_t c);

double segment_distance(double px, double py, double x0, double y0, double x1, double y1);
