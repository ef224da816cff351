// The demo's three meshes and its one light.
#pragma once

#include "engine3d/vect_mat.h"

extern type_object missil2, missil3, earth;
extern type_vertex light1;

void init_3d();
