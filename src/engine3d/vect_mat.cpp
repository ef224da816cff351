// The faces' normals; the other vector helpers are inline in the header.
#include "engine3d/vect_mat.h"

// (Pa - Pb) x (Pa - Pc) per face, from the camera-space positions; left
// unnormalised, the renderer normalises each one itself.
void calc_xnorm(type_object &objx)
{
    for (int f = 0; f < objx.num_face; f++) {
        const type_face &face = objx.face_list[f];
        const type_vertex &pa = objx.xvert_list[face.a];
        const type_vertex &pb = objx.xvert_list[face.b];
        const type_vertex &pc = objx.xvert_list[face.c];
        type_vertex v1 = {pa.x - pb.x, pa.y - pb.y, pa.z - pb.z, 0};
        type_vertex v2 = {pa.x - pc.x, pa.y - pc.y, pa.z - pc.z, 0};
        type_vertex &n = objx.xface_norm[f];
        n.x = static_cast<float>(double{v1.y} * v2.z - double{v1.z} * v2.y);
        n.y = static_cast<float>(double{v1.z} * v2.x - double{v1.x} * v2.z);
        n.z = static_cast<float>(double{v1.x} * v2.y - double{v1.y} * v2.x);
    }
}
