// The lookup tables built at start: distance field, light path, star lattice,
// wave tables, byte maps and the plasma's phases and cosine tables. Screen maps
// hold 64,000 elements, element 320*y + x.
#pragma once

#include "core/types.h"
#include "engine3d/vect_mat.h"

extern float *dist;                  // 64,000: distance from (160, 100)
extern int *trajx, *trajy;           // 512 each: the figure-of-eight light path
extern type_vertex *dots;            // 512: the 8x8x8 star lattice
extern uint *onde1, *onde2;          // 64,000 each: wave distance tables
extern uchar *bump_map, *temp_ind;   // 64,000 each, all 0 at start
extern uchar *base;                  // 256,000: four plasma phases per pixel
extern uchar *costab, *spacecostab;  // 256 each

void init_dist();
void init_traj();
void init_dots();
void init_base();
void init_costab();  // costab and spacecostab
