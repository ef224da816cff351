// The star field: each star moved by one matrix, kept when in front of the
// viewer (z > 0.1, the opposite side from the renderer's), projected like the
// renderer and stored as a white pixel straight into the row memory.
#include "engine3d/stars.h"

#include "core/screen.h"
#include "core/tables.h"
#include "engine3d/matrix.h"
#include "engine3d/project.h"

namespace {

constexpr double NEAREST_STAR = 0.1;
constexpr uint32_t STAR_COLOUR = 0xFFFFFF;

}  // namespace

// Column 0 and row 0 are left out; column 319 and row 199 are drawn.
void do_star_field(type_vertex *stars, double (*matrix)[4], BITMAP *where)
{
    type_vertex xform_stars[LATTICE_POINTS];
    type_point2d proj_stars[LATTICE_POINTS];
    for (int i = 0; i < LATTICE_POINTS; i++) {
        matrix_mul_2(matrix, stars[i], xform_stars[i]);
        if (!(xform_stars[i].z > NEAREST_STAR))
            continue;
        proj_stars[i] = project(xform_stars[i]);
        const int sx = proj_stars[i].x, sy = proj_stars[i].y;
        if (sx > 0 && sx <= LAST_COLUMN && sy > 0 && sy <= LAST_ROW && sx < where->w && sy < where->h)
            row32(where, sy)[sx] = STAR_COLOUR;
    }
}
