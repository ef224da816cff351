// The demo's three meshes and its one light.
#pragma once

#include "engine3d/vect_mat.h"

extern type_object missil2, missil3;  // the two missiles ("missile" 2 and 3, after their files)
extern type_object earth;             // the turning earth of the second scene
extern type_vertex light1;            // the one light's direction, unit length
void init_3d();                       // base colours, placements and the light, once the meshes are read
