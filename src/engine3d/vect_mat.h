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

void normalize(type_vertex &v);
void dot_product(type_vertex v1, type_vertex v2, float &dest_var);
void calc_xnorm(type_object &objx);
