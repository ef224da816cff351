// The renderer's work before its faces are filled, in vector lanes: the
// vertices into camera space and onto the screen, the faces' normals and
// light factors. The lanes do the operations of matrix_mul_2,
// calc_face_norm, normalize and dot_product in the same order and at the
// same precision, so every value is the same bit for bit.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine3d/lanes.h"
#include "engine3d/project.h"
#include "engine3d/vect_mat.h"

constexpr float NEAR_Z = 0.5f;  // camera z within +-0.5 is projected as -0.5

// matrix_mul_2 for every vertex into xvert_list, one vertex a vector whose
// lanes are the matrix's rows (the fourth, w, is replaced by 1), and the
// vertex projected into proj. The projection takes the near replacement;
// xvert_list keeps the z as transformed, since the normals are made from
// it, and the vertices to replace are listed in near.
inline void transform_vertices(double (*m)[4], type_object &objx, type_point2d *proj, std::vector<int> &near)
{
    double4 column[4];
    for (int j = 0; j < 4; j++)
        column[j] = double4{m[0][j], m[1][j], m[2][j], m[3][j]};
    near.clear();
    for (int i = 0; i < objx.num_vert; i++) {
        const type_vertex &v = objx.vert_list[i];
        double4 r = double4{0, 0, 0, 0} + column[0] * double{v.x};
        r += column[1] * double{v.y};
        r += column[2] * double{v.z};
        r += column[3] * 1.0;
        float4 moved = narrow(r);
        moved[3] = 1.0f;
        std::memcpy(&objx.xvert_list[i], &moved, sizeof moved);
        type_vertex seen = objx.xvert_list[i];
        if (seen.z >= -NEAR_Z && seen.z <= NEAR_Z) {
            seen.z = -NEAR_Z;
            near.push_back(i);
        }
        proj[i] = project_lanes(seen);
    }
}

// The near replacement into xvert_list, once the normals are made.
inline void replace_near(type_object &objx, const std::vector<int> &near)
{
    for (int i : near)
        objx.xvert_list[i].z = -NEAR_Z;
}

// From face first on: calc_face_norm, normalize and dot_product with light
// (normalised already) into xface_norm and flat_col_list, LANES faces at a
// time. The last group repeats the last face in its spare lanes, which
// store the same values in the same places again.
inline void light_faces(type_object &objx, int first, const type_vertex &light)
{
    const int last = objx.num_face - 1;
    const double lx = light.x, ly = light.y, lz = light.z;
    for (int f = first; f <= last; f += LANES) {
        int face[LANES];
        float4 ab[LANES], ac[LANES];
        for (int k = 0; k < LANES; k++) {
            face[k] = std::min(f + k, last);
            const type_face &t = objx.face_list[face[k]];
            float4 pa, pb, pc;
            std::memcpy(&pa, &objx.xvert_list[t.a], sizeof pa);
            std::memcpy(&pb, &objx.xvert_list[t.b], sizeof pb);
            std::memcpy(&pc, &objx.xvert_list[t.c], sizeof pc);
            ab[k] = pa - pb;
            ac[k] = pa - pc;
        }
        const columns3 v1 = transpose3(ab[0], ab[1], ab[2], ab[3]);
        const columns3 v2 = transpose3(ac[0], ac[1], ac[2], ac[3]);
        const double4 x1 = widen(v1.x), y1 = widen(v1.y), z1 = widen(v1.z);
        const double4 x2 = widen(v2.x), y2 = widen(v2.y), z2 = widen(v2.z);
        const float4 nx = narrow(y1 * z2 - z1 * y2);
        const float4 ny = narrow(z1 * x2 - x1 * z2);
        const float4 nz = narrow(x1 * y2 - y1 * x2);

        const double4 dx = widen(nx), dy = widen(ny), dz = widen(nz);
        const double4 square = dx * dx + dy * dy + dz * dz;
        const double2 low = sqrt_lanes(__builtin_shufflevector(square, square, 0, 1));
        const double2 high = sqrt_lanes(__builtin_shufflevector(square, square, 2, 3));
        const float4 len = narrow(__builtin_shufflevector(low, high, 0, 1, 2, 3));
        const int4 divided = len != 0;
        const float4 ux = select(divided, nx / len, nx);
        const float4 uy = select(divided, ny / len, ny);
        const float4 uz = select(divided, nz / len, nz);
        const double4 factor = widen(ux) * lx + widen(uy) * ly + widen(uz) * lz;
        const float4 light_factor = narrow(factor);

        for (int k = 0; k < LANES; k++) {
            type_vertex &n = objx.xface_norm[face[k]];
            n.x = ux[k];
            n.y = uy[k];
            n.z = uz[k];
            objx.flat_col_list[face[k]] = light_factor[k];
        }
    }
}

// x, y and z bit for bit (0 and -0 differ, as they may in a later division).
inline bool same_direction_bits(const type_vertex &a, const type_vertex &b)
{
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

// All of the above for a drawing with the camera matrix m: xvert_list,
// xface_norm, flat_col_list and the projected corners proj as the renderer
// defines them. near is scratch, kept by the caller between calls.
inline void prepare_object(double (*m)[4], type_object &objx, type_vertex light, type_point2d *proj,
                           std::vector<int> &near)
{
    transform_vertices(m, objx, proj, near);
    // The light is normalised again for every face. Once that leaves it
    // unchanged it stays so: the faces from there on take it in lanes.
    int f = 0;
    for (bool light_settled = false; f < objx.num_face && !light_settled; f++) {
        calc_face_norm(objx, f);
        normalize(objx.xface_norm[f]);
        const type_vertex before = light;
        normalize(light);
        light_settled = same_direction_bits(before, light);
        dot_product(light, objx.xface_norm[f], objx.flat_col_list[f]);
    }
    light_faces(objx, f, light);
    replace_near(objx, near);
}
