// The flat-shaded, z-buffered triangle renderer with its depth buffer, edge
// tables and fixed camera matrix.
#pragma once

#include "core/screen.h"
#include "engine3d/vect_mat.h"
#include "platform/gfx.h"

extern float *zbuffer;                        // 64,000 depths, entry 320*y + x
extern double w2c_mat[4][4];                  // world to camera: everything 512 units (FOCAL) away
extern int ledge[SCREEN_H], redge[SCREEN_H];  // a triangle's left and right edge column per row
extern float lz[SCREEN_H], rz[SCREEN_H];      // the depths at those edges

void draw_flat_obj(type_object objx, type_vertex light, BITMAP *where);
void init_zbuffer();  // every depth back to the far limit
// Steps one triangle edge row by row into xedge and zedge.
void scan_edge(float x1, float y1, float z1, float x2, float y2, float z2, int *xedge, float *zedge);
// One depth-tested span of row y, half-open as the show draws it: x2 itself
// (and so column 319) is never drawn.
void Hline(int x1, int x2, float z1, float z2, int y, type_col c, BITMAP *where);
void xchg(int &a, int &b);  // swaps two ints ("exchange")
