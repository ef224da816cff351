// The faces' setup worked out four faces per vector against the same setup
// face by face, bit for bit, on awkward faces: degenerate ones, flat tops and
// bottoms, rows above and below the screen, corners on the limits of "well
// inside", saturated coordinates, back faces, unlit and over-lit factors, and
// every count of faces (so every way the last group of four is filled).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine3d/face_setup.h"
#include "engine3d/project.h"
#include "test_mesh.h"

namespace {

struct corner {
    float x, y, z;
};

// Whether the chain of two edges lies left of the long edge, one face alone.
bool chain_on_left(const corner &top, const corner &middle, const corner &bottom)
{
    const double2 rows = {double{top.y} - middle.y, double{top.y} - bottom.y};
    const double2 columns = {double{top.x} - middle.x, double{top.x} - bottom.x};
    const double2 slopes = rows / columns;
    const float dx1 = top.x == middle.x ? 0.0f : static_cast<float>(slopes[0]);
    const float dx2 = top.x == bottom.x ? 0.0f : static_cast<float>(slopes[1]);
    bool sloped;
    if (dx1 < dx2)
        sloped = dx1 <= 0 && dx2 >= 0;
    else
        sloped = !(dx1 >= 0 && dx2 <= 0);
    if (top.y == middle.y)
        return !(top.x < middle.x);
    return sloped;
}

int channel(int ambient, float f)
{
    if (!(f > 0))
        return ambient;
    const float v = static_cast<float>(ambient + f * 255.0);
    return static_cast<int>(std::min(v, 255.0f));
}

// The setup of face f on its own, with branches: false when it fills no row.
bool scalar_setup(const type_object &objx, int f, const type_point2d *proj, bool whole_screen, face_rows &r)
{
    if (objx.xface_norm[f].z < 0)
        return false;
    const type_face &face = objx.face_list[f];
    const int index[3] = {face.a, face.b, face.c};
    corner c[3];
    for (int k = 0; k < 3; k++)
        c[k] = {static_cast<float>(proj[index[k]].x), static_cast<float>(proj[index[k]].y),
                objx.xvert_list[index[k]].z};
    if (c[0].y > c[1].y)
        std::swap(c[0], c[1]);
    if (c[0].y > c[2].y)
        std::swap(c[0], c[2]);
    if (c[1].y > c[2].y)
        std::swap(c[1], c[2]);
    const corner &top = c[0], &middle = c[1], &bottom = c[2];
    const int first = trunc_int(top.y), end = std::min(trunc_int(bottom.y), SCREEN_H);
    if (std::max(first, 0) >= end)
        return false;
    auto within = [](float x) { return x >= 1 && x <= 316; };
    const bool inside = whole_screen && first >= 0 && within(top.x) && within(middle.x) && within(bottom.x);
    const float light = objx.flat_col_list[f];
    r.along = edge_walk(top.x, top.y, top.z, bottom.x, bottom.y, bottom.z);
    r.upper = edge_walk(top.x, top.y, top.z, middle.x, middle.y, middle.z);
    r.lower = edge_walk(middle.x, middle.y, middle.z, bottom.x, bottom.y, bottom.z);
    r.first = first;
    r.turn = trunc_int(middle.y);
    r.pixel = static_cast<uint32_t>((channel(objx.ambiant.R, light) << 16) + (channel(objx.ambiant.G, light) << 8) +
                                    channel(objx.ambiant.B, light));
    r.shape = static_cast<uint32_t>(end) | (chain_on_left(top, middle, bottom) ? face_rows::CHAIN_ON_LEFT : 0) |
              (inside ? face_rows::WELL_INSIDE : 0);
    return true;
}

// A face of its own three corners, with its normal's z and light factor.
struct face_case {
    type_point2d a, b, c;
    float za, zb, zc, normal_z, factor;
};

constexpr float NaN = NAN;

// Setup input for the faces: proj, depths, normals and factors per face.
struct scene {
    std::vector<type_point2d> proj;
    std::vector<type_vertex> xverts, xface_norms;
    std::vector<type_face> faces;
    std::vector<float> factors;
    type_object obj{};

    explicit scene(const std::vector<face_case> &cases)
    {
        for (const face_case &f : cases) {
            const int v = static_cast<int>(proj.size());
            proj.insert(proj.end(), {f.a, f.b, f.c});
            xverts.insert(xverts.end(), {{0, 0, f.za, 1}, {0, 0, f.zb, 1}, {0, 0, f.zc, 1}});
            faces.push_back({v, v + 1, v + 2, {}});
            xface_norms.push_back({0, 0, f.normal_z, 1});
            factors.push_back(f.factor);
        }
        obj.xvert_list = xverts.data();
        obj.face_list = faces.data();
        obj.xface_norm = xface_norms.data();
        obj.flat_col_list = factors.data();
        obj.num_face = static_cast<int>(faces.size());
        obj.ambiant = {40, 200, 255};
    }
};

std::vector<face_case> awkward_faces()
{
    std::vector<face_case> faces = {
        {{10, 10}, {10, 10}, {10, 10}, -100, -100, -100, 1, 0.5f},               // one point
        {{10, 10}, {20, 20}, {30, 30}, -100, -200, -300, 1, 0.5f},               // on a line
        {{10, 20}, {50, 20}, {30, 60}, -100, -200, -300, 0, 0.25f},              // flat top
        {{50, 20}, {10, 20}, {30, 60}, -100, -200, -300, -0.0f, 0.25f},          // flat top the other way
        {{10, 60}, {50, 60}, {30, 20}, -100, -200, -300, 1, 2.0f},               // flat bottom, over-lit
        {{30, 60}, {10, 20}, {50, 20}, -100, -200, -300, 1, -1.0f},              // corners in another order
        {{30, 20}, {30, 90}, {60, 50}, -100, -150, -120, 1, NaN},                // vertical long edge, NaN light
        {{30, 20}, {60, 50}, {30, 90}, -100, -150, -120, -1, 0.5f},              // a back face
        {{5, -30}, {100, -2}, {60, -10}, -100, -150, -120, 1, 0.5f},             // wholly above the screen
        {{5, -30}, {100, 0}, {60, 1}, -100, -150, -120, 1, 0.5f},                // its last row on row 0
        {{5, -30}, {100, 0}, {60, 0}, -100, -150, -120, 1, 0.5f},                // ending on row 0: none
        {{5, 199}, {100, 220}, {60, 250}, -100, -150, -120, 1, 0.5f},            // from the last row down
        {{5, 200}, {100, 220}, {60, 250}, -100, -150, -120, 1, 0.5f},            // below the screen
        {{1, 0}, {316, 100}, {1, 199}, -100, -150, -120, 1, 0.5f},               // just well inside
        {{0, 0}, {316, 100}, {1, 199}, -100, -150, -120, 1, 0.5f},               // a corner on column 0
        {{1, 0}, {317, 100}, {1, 199}, -100, -150, -120, 1, 0.5f},               // a corner on column 317
        {{1, -1}, {316, 100}, {1, 199}, -100, -150, -120, 1, 0.5f},              // a row above the screen
        {{INT_MIN, 50}, {INT_MAX, 50}, {100, 60}, -100, -100, -100, 1, 0.1f},    // saturated columns
        {{10, INT_MIN}, {300, 100}, {20, INT_MAX}, -100, -100, -100, 1, 0.1f},   // saturated rows
        {{10, 10}, {300, INT_MAX}, {20, INT_MAX}, -100, -100, -100, 1, 0.1f},    // turning at 2^31
        {{10, -16777217}, {300, 16777217}, {20, 5}, -100, -100, -100, 1, 0.1f},  // rows a float rounds
        {{100, 50}, {101, 51}, {100, 52}, NaN, -1e30f, 1e-30f, NaN, 0.75f},      // odd depths and normal
        {{160, 100}, {161, 100}, {160, 101}, -100, -100, -100, 1, 1e-8f},        // a single pixel
    };
    // Many faces of scattered sizes and places around the screen.
    std::mt19937 random(27);
    std::uniform_int_distribution<int> column(-60, 380), row(-40, 240);
    std::uniform_real_distribution<float> depth(-3000, -70), unit(-1, 1);
    for (int i = 0; i < 301; i++)
        faces.push_back({{column(random), row(random)},
                         {column(random), row(random)},
                         {column(random), row(random)},
                         depth(random),
                         depth(random),
                         depth(random),
                         unit(random),
                         unit(random)});
    return faces;
}

void expect_same_records(const scene &s, bool whole_screen)
{
    std::vector<face_rows> expected;
    for (int f = 0; f < s.obj.num_face; f++) {
        face_rows r;
        if (scalar_setup(s.obj, f, s.proj.data(), whole_screen, r))
            expected.push_back(r);
    }
    std::vector<face_rows> records(s.obj.num_face + LANES - 1);
    std::vector<int> front;
    const int kept = setup_faces(s.obj, s.proj.data(), whole_screen, records.data(), front);
    ASSERT_EQ(kept, static_cast<int>(expected.size())) << s.obj.num_face << " faces";
    for (int i = 0; i < kept; i++)
        EXPECT_EQ(std::memcmp(&records[i], &expected[i], sizeof(face_rows)), 0)
            << "record " << i << " of " << s.obj.num_face << " faces";
}

TEST(FaceSetup, LanesGiveTheRecordsOfFacesSetUpOneByOne)
{
    const std::vector<face_case> all = awkward_faces();
    for (bool whole_screen : {true, false})
        expect_same_records(scene(all), whole_screen);
}

// Every count from none to two groups and more, so each way of filling the
// last group (and the faces kept or dropped in it) is met.
TEST(FaceSetup, EveryCountOfFacesKeepsTheDrawableOnesInOrder)
{
    const std::vector<face_case> all = awkward_faces();
    for (size_t n = 0; n <= 26; n++)
        expect_same_records(scene({all.begin(), all.begin() + n}), true);
    // The drawable faces of the table, kept in their order.
    face_rows r;
    const scene s({all.begin(), all.begin() + 23});
    std::vector<int> kept;
    for (int f = 0; f < s.obj.num_face; f++)
        if (scalar_setup(s.obj, f, s.proj.data(), true, r))
            kept.push_back(f);
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
}

}  // namespace
