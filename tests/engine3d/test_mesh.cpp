/*
 * Builds a drawable object over vectors that the mesh owns, with both matrices set to identity,
 * and supplies the points and the cleared bitmap that tests draw with.
 */
#include "test_mesh.h"

#include "engine3d/matrix.h"

// Members initialise in declaration order, so f is measured for the normals before faces takes it.
// obj points into the vectors, which must not be resized afterwards.
test_mesh::test_mesh(std::vector<type_vertex> v, std::vector<type_face> f, type_col ambiant)
    : verts(std::move(v)), xverts(verts.size()), face_norms(f.size()), xface_norms(f.size()), faces(std::move(f)),
      factors(faces.size())
{
    obj.vert_list = verts.data();
    obj.xvert_list = xverts.data();
    obj.face_list = faces.data();
    obj.face_norm = face_norms.data();
    obj.xface_norm = xface_norms.data();
    obj.flat_col_list = factors.data();
    obj.ambiant = ambiant;
    obj.num_vert = static_cast<int>(verts.size());
    obj.num_face = static_cast<int>(faces.size());
    matrix_ident(obj.o2x_mat);
    matrix_ident(obj.x2w_mat);
}

type_vertex at_pixel(float sx, float sy) { return {sx - 160, sy - 100, 0, 1}; }

bitmap_ptr background_bitmap()
{
    set_color_depth(32);
    bitmap_ptr b(create_bitmap(320, 200));
    clear_to_color(b.get(), BACKGROUND);
    return b;
}
