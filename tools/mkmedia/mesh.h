// Triangle meshes as the generator builds them, and their ASCII Scene Export
// text as 3D Studio MAX writes it.
#pragma once

#include <string>
#include <vector>

struct vec3 {
    double x, y, z;
};

struct triangle {
    int a, b, c;
};

struct mesh {
    std::string name;
    std::vector<vec3> verts;
    std::vector<triangle> faces;
};

vec3 operator+(vec3 a, vec3 b);
vec3 operator-(vec3 a, vec3 b);
vec3 operator*(vec3 a, double k);
vec3 cross(vec3 a, vec3 b);
double dot(vec3 a, vec3 b);
double length(vec3 a);

// (Pb - Pa) x (Pc - Pa): the normal the renderer sees for face a, b, c.
vec3 face_normal(const mesh &m, const triangle &t);
// Six times the volume enclosed by faces [first, last): positive when the
// closed surface they form is wound with its normals outward.
double signed_volume6(const mesh &m, size_t first, size_t last);
// Turns every face of [first, last) over when that closed part is wound inward.
void orient_outward(mesh &m, size_t first, size_t last);

std::string encode_ase(const mesh &m);
