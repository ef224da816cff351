// The 3D records shared by the engine and the scenes, and the vector helpers.
#pragma once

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
    type_vertex face_normal;
};

struct type_object {
    type_vertex *vert_list;
    type_vertex *xvert_list;
    type_face *face_list;
    type_vertex *face_norm;
    type_vertex *xface_norm;
    type_vertex *vert_norm;
    float *flat_col_list;
    type_col ambiant;
    int num_face;
    int num_vert;
    double o2x_mat[4][4];
    double x2w_mat[4][4];
};

void normalize(type_vertex &v);
void dot_product(type_vertex v1, type_vertex v2, float &dest_var);
void calc_xnorm(type_object &objx);
