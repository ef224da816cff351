// The demo's three meshes get their base colours and placements, and the one
// light its direction: toward the viewer, a little left and up.
#include "engine3d/init3d.h"

#include "engine3d/matrix.h"

type_object missil2, missil3, earth;
type_vertex light1;

namespace {

constexpr double EARTH_DEPTH = -400.0;  // earth sits 400 units behind the others

void place(type_object &objx, type_col ambiant)
{
    objx.ambiant = ambiant;
    matrix_ident(objx.o2x_mat);
    matrix_ident(objx.x2w_mat);
}

}  // namespace

void init_3d()
{
    light1 = {-0.25f, -0.125f, 1.0f, 1.0f};
    normalize(light1);
    place(missil2, {10, 25, 50});
    place(missil3, {100, 0, 10});
    place(earth, {50, 25, 150});
    earth.o2x_mat[2][3] = EARTH_DEPTH;
}
