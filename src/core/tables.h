// The lookup tables built at start: distance field, light path, star lattice,
// wave tables, byte maps and the plasma's phases and cosine tables. Screen maps
// hold 64,000 elements, element 320*y + x.
#pragma once

#include "core/types.h"
#include "engine3d/vect_mat.h"

constexpr int LIGHT_PATH_POINTS = 512;  // trajx and trajy
constexpr int LATTICE_POINTS = 512;     // dots: 8 x 8 x 8

extern float *dist;                  // 64,000: distance from (160, 100)
extern int *trajx, *trajy;           // the figure-of-eight light path ("trajectory")
extern type_vertex *dots;            // the star lattice
extern uint *onde1, *onde2;          // 64,000 each: the two waves' ("onde") distance tables
extern uchar *bump_map;              // 64,000: the height map the bump scene lights; 0 at start
extern uchar *temp_ind;              // 64,000: the lit map, 8-bit ("indexed") colours; 0 at start
extern uchar *base;                  // 256,000: four plasma phases per pixel
extern uchar *costab, *spacecostab;  // 256 each: the plasma's cosines, scaled by 32 and by 31

void init_dist();
void init_traj();
void init_dots();
void init_base();
void init_costab();  // costab and spacecostab
