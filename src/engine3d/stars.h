// The star field: the LATTICE_POINTS stars (core/tables.h) as white pixels, moved by one matrix.
#pragma once

#include "engine3d/vect_mat.h"
#include "platform/gfx.h"

void do_star_field(type_vertex *stars, double (*matrix)[4], BITMAP *where);
