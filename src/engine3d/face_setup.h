// The renderer's work per face before its rows: the faces toward the viewer
// listed, then set up four per vector: the corners sorted by row, the rows to
// fill, which side the chain of two edges lies on, the three edges' steps, the
// colour and whether the face lies well inside the screen. Only the faces that
// fill at least one row are kept, in their order, as compact records for the
// row loop. Each lane does the scalar operations in the same order at the same
// precision (the divisions are double, one per lane; no fused multiply-add),
// so every value is the same bit for bit as a face worked out alone.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/screen.h"
#include "engine3d/lanes.h"
#include "engine3d/vect_mat.h"

// One triangle edge stepped row by row from its upper end: the column and
// depth at the current row. Its steps are divided out even for an edge of
// one row (never stepped): both divisions share the divisor, in one vector.
struct edge_walk {
    float x, z, mx, dz;

    edge_walk() = default;
    edge_walk(float x1, float y1, float z1, float x2, float y2, float z2) : x(x1), z(z1)
    {
        const double rows = double{y1} - y2;
        const double2 steps = double2{double{x1} - x2, double{z1} - z2} / double2{rows, rows};
        mx = static_cast<float>(steps[0]);
        dz = static_cast<float>(steps[1]);
    }

    void step()
    {
        x += mx;
        z += dz;
    }
};

// A face's rows first..end()-1 (end at most SCREEN_H and above first, which
// may lie above the screen): one side is the long edge top-bottom, the other
// the chain of the upper edge and, from row turn on, the lower one.
struct face_rows {
    edge_walk along, upper, lower;
    int first, turn;
    uint32_t pixel;  // the colour as a 32-bit screen holds it
    uint32_t shape;  // end in the low bits, and the flags below

    static constexpr uint32_t END = 0xFFFF, CHAIN_ON_LEFT = 1u << 16, WELL_INSIDE = 1u << 17;
    int end() const { return static_cast<int>(shape & END); }
    bool chain_on_left() const { return shape & CHAIN_ON_LEFT; }
    // Every row on the screen and every corner in columns 1..316.
    bool well_inside() const { return shape & WELL_INSIDE; }
};

namespace face_lanes {

// Rows of projected corners (ints held as floats, so within -2^31..2^31)
// truncated as trunc_int does: 2^31 itself saturates to INT_MAX.
inline int4 trunc_rows(float4 y)
{
    const float4 below = {2147483520.0f, 2147483520.0f, 2147483520.0f, 2147483520.0f};  // the float below 2^31
    const int4 t = __builtin_convertvector(select(y < below, y, below), int4);
    return select(y >= 2147483648.0f, int4{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, t);
}

// The three corners of four faces, x and y projected, z in camera space.
struct corners4 {
    float4 x, y, z;
};

// Lanes where swap is set exchange a and b.
inline void swap_lanes(int4 swap, corners4 &a, corners4 &b)
{
    const corners4 was = a;
    a = {select(swap, b.x, a.x), select(swap, b.y, a.y), select(swap, b.z, a.z)};
    b = {select(swap, was.x, b.x), select(swap, was.y, b.y), select(swap, was.z, b.z)};
}

// An edge of four faces from the upper corner u to the lower corner l, as
// edge_walk steps it: x, z, mx and dz in lanes by face.
struct edges4 {
    float4 x, z, mx, dz;
};

inline edges4 edge_lanes(const corners4 &u, const corners4 &l, double4 rows)
{
    const double4 columns = widen(u.x) - widen(l.x), depths = widen(u.z) - widen(l.z);
    return {u.x, u.z, narrow(columns / rows), narrow(depths / rows)};
}

// Four lanes of four vectors as four vectors of one lane each.
inline void transpose4(float4 v[4])
{
    const float4 lo01 = __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5);
    const float4 lo23 = __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5);
    const float4 hi01 = __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
    const float4 hi23 = __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
    v[0] = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
    v[1] = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    v[2] = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    v[3] = __builtin_shufflevector(hi01, hi23, 2, 3, 6, 7);
}

// Ambient plus the light factor f on one channel, clamped above at 255
// only; unlit faces (f not above 0, or NaN) take the ambient channel.
inline int4 channel_lanes(int ambient, float4 f, int4 lit)
{
    const float4 light = select(lit, f, float4{0, 0, 0, 0});  // converts nothing out of range
    const double a = ambient;
    const float4 v = narrow(double4{a, a, a, a} + widen(light) * 255.0);
    const float4 top = {255.0f, 255.0f, 255.0f, 255.0f};
    const int4 shade = __builtin_convertvector(select(top < v, top, v), int4);
    return select(lit, shade, int4{ambient, ambient, ambient, ambient});
}

}  // namespace face_lanes

// The records of objx's faces that fill at least one row, in face order, into
// rows (room for num_face + LANES - 1 records); returns how many. proj holds
// the projected vertices, xvert_list the camera-space depths, xface_norm and
// flat_col_list the normals and light factors. Faces are well inside when
// whole_screen is true, every row is on the screen and every corner lies in
// columns 1..316. front is scratch for the faces' numbers, kept by the caller
// between calls.
inline int setup_faces(const type_object &objx, const type_point2d *proj, bool whole_screen, face_rows *rows,
                       std::vector<int> &front)
{
    using namespace face_lanes;
    // The faces toward the viewer first (a normal's NaN z counts as toward),
    // listed without a branch per face: only they take the lanes.
    if (front.size() < static_cast<size_t>(objx.num_face))
        front.resize(objx.num_face);
    int fronts = 0;
    for (int f = 0; f < objx.num_face; f++) {
        front[fronts] = f;
        fronts += !(objx.xface_norm[f].z < 0);
    }
    const int last = fronts - 1;
    int kept = 0;
    for (int i = 0; i <= last; i += LANES) {
        int face[LANES];
        for (int k = 0; k < LANES; k++)
            face[k] = front[i + k < last ? i + k : last];  // spare lanes repeat the last face, never kept
        auto gather = [&](int type_face::*which) {
            int4 x, y;
            float4 z;
            for (int k = 0; k < LANES; k++) {
                const int v = objx.face_list[face[k]].*which;
                x[k] = proj[v].x;
                y[k] = proj[v].y;
                z[k] = objx.xvert_list[v].z;
            }
            return corners4{__builtin_convertvector(x, float4), __builtin_convertvector(y, float4), z};
        };
        // Top, middle and bottom corner by selections: corners come in any order.
        corners4 top = gather(&type_face::a), middle = gather(&type_face::b), bottom = gather(&type_face::c);
        const float4 x0 = top.x, x1 = middle.x, x2 = bottom.x;
        swap_lanes(top.y > middle.y, top, middle);
        swap_lanes(top.y > bottom.y, top, bottom);
        swap_lanes(middle.y > bottom.y, middle, bottom);

        const int4 spare = LANE_INDEX > last - i;
        float4 factor;
        for (int k = 0; k < LANES; k++)
            factor[k] = objx.flat_col_list[face[k]];
        const int4 first = trunc_rows(top.y), turn = trunc_rows(middle.y);
        const int4 screen_rows = {SCREEN_H, SCREEN_H, SCREEN_H, SCREEN_H};
        const int4 bottom_row = trunc_rows(bottom.y), zero = {0, 0, 0, 0};
        const int4 end = select(bottom_row < screen_rows, bottom_row, screen_rows);
        const int4 drawable = ~spare & (select(first > zero, first, zero) < end);

        // The chain lies left of the long edge by the slope codes (rows per
        // column, 0 when vertical) of the two edges from the top corner; with
        // a flat top, when the middle corner is not right of the top one.
        const double4 top_y = widen(top.y), middle_y = widen(middle.y), bottom_y = widen(bottom.y);
        const double4 upper_rows = top_y - middle_y, along_rows = top_y - bottom_y;
        const float4 none = {0, 0, 0, 0};
        const float4 dx1 = select(top.x == middle.x, none, narrow(upper_rows / (widen(top.x) - widen(middle.x))));
        const float4 dx2 = select(top.x == bottom.x, none, narrow(along_rows / (widen(top.x) - widen(bottom.x))));
        const int4 before = dx1 < dx2;
        const int4 sloped = (before & (dx1 <= 0) & (dx2 >= 0)) | (~before & ~((dx1 >= 0) & (dx2 <= 0)));
        const int4 flat_top = top.y == middle.y;
        const int4 chain_on_left = (flat_top & ~(top.x < middle.x)) | (~flat_top & sloped);

        edges4 edge[3] = {edge_lanes(top, bottom, along_rows), edge_lanes(top, middle, upper_rows),
                          edge_lanes(middle, bottom, middle_y - bottom_y)};

        const int4 lit = factor > 0;
        const int4 pixel = (channel_lanes(objx.ambiant.R, factor, lit) << 16) +
                           (channel_lanes(objx.ambiant.G, factor, lit) << 8) +
                           channel_lanes(objx.ambiant.B, factor, lit);
        auto within = [](float4 x) { return (x >= 1) & (x <= SCREEN_W - LANES); };
        const int4 inside =
            (whole_screen ? int4{-1, -1, -1, -1} : zero) & (first >= 0) & within(x0) & within(x1) & within(x2);
        const int4 shape = (end & static_cast<int>(face_rows::END)) |
                           (chain_on_left & static_cast<int>(face_rows::CHAIN_ON_LEFT)) |
                           (inside & static_cast<int>(face_rows::WELL_INSIDE));

        float4 fields[4][LANES];  // the three edges and the ints, each four faces wide
        for (int e = 0; e < 3; e++) {
            fields[e][0] = edge[e].x;
            fields[e][1] = edge[e].z;
            fields[e][2] = edge[e].mx;
            fields[e][3] = edge[e].dz;
        }
        fields[3][0] = reinterpret_cast<float4>(first);
        fields[3][1] = reinterpret_cast<float4>(turn);
        fields[3][2] = reinterpret_cast<float4>(pixel);
        fields[3][3] = reinterpret_cast<float4>(shape);
        for (auto &field : fields)
            transpose4(field);
        // Every lane is written; only a drawable one moves on past its record.
        for (int k = 0; k < LANES; k++) {
            static_assert(sizeof(face_rows) == sizeof fields[0][0] * 4);
            float4 record[4] = {fields[0][k], fields[1][k], fields[2][k], fields[3][k]};
            std::memcpy(&rows[kept], record, sizeof record);
            kept -= drawable[k];
        }
    }
    return kept;
}
