// The flat-shaded, z-buffered triangle renderer with its depth buffer, edge
// tables and fixed camera matrix.
#pragma once

#include "engine3d/vect_mat.h"
#include "platform/gfx.h"

extern float *zbuffer;  // 64,000 depths, entry 320*y + x
extern double w2c_mat[4][4];
extern int ledge[200], redge[200];
extern float lz[200], rz[200];

void draw_flat_obj(type_object objx, type_vertex light, BITMAP *where);
void init_zbuffer();
void scan_edge(float x1, float y1, float z1, float x2, float y2, float z2, int *xedge, float *zedge);
void Hline(int x1, int x2, float z1, float z2, int y, type_col c, BITMAP *where);
void xchg(int &a, int &b);
