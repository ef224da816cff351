// The 3D records shared by the engine and the scenes, and the vector helpers.
#pragma once

#include <cmath>

struct type_col {
    int R, G, B;
};

struct type_point2d {
    int x, y;
};

struct type_vertex {
    float x, y, z, w;
};

struct type_face {
    int a, b, c;
    type_vertex face_normal;  // never filled nor read
};

struct type_object {
    type_vertex *vert_list;   // the vertices as read
    type_vertex *xvert_list;  // the same transformed ("x") into camera space, per frame
    type_face *face_list;
    type_vertex *face_norm;   // allocated zero and never filled: normals are made in camera space
    type_vertex *xface_norm;  // the faces' normals in camera space, per frame
    type_vertex *vert_norm;   // never allocated nor read: flat shading needs no vertex normals
    float *flat_col_list;     // one light factor per face, per frame
    type_col ambiant;         // the base colour ("ambiant", French spelling)
    int num_face;
    int num_vert;
    double o2x_mat[4][4];  // the object's turns and place ("object to x"), applied after x2w_mat
    double x2w_mat[4][4];  // applied to the vertices first, whatever its name says: a swing arm
};

// Sums and products are formed in double and rounded to float when stored;
// w is never read or written. The helpers are inline: the renderer calls
// them for every face and vertex of a frame.
inline void normalize(type_vertex &v)
{
    double x = v.x, y = v.y, z = v.z;
    float len = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    if (len != 0) {
        v.x /= len;
        v.y /= len;
        v.z /= len;
    }
}

inline void dot_product(type_vertex v1, type_vertex v2, float &dest_var)
{
    dest_var = static_cast<float>(double{v1.x} * v2.x + double{v1.y} * v2.y + double{v1.z} * v2.z);
}

// (Pa - Pb) x (Pa - Pc) for face f, from the camera-space positions; left
// unnormalised, the renderer normalises each one itself. w is left as it is.
inline void calc_face_norm(type_object &objx, int f)
{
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

// calc_face_norm for every face.
void calc_xnorm(type_object &objx);
