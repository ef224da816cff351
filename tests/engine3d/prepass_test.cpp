// The renderer's vertices, normals and light factors worked out in vector
// lanes against the plain scalar helpers, bit for bit, on meshes with
// awkward values: zero-length normals, camera z exactly at +-0.5, negative
// zeros, extreme but finite coordinates, counts that fill no whole group of
// lanes, a light that takes more than one normalisation to settle, and
// many faces of scattered sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/cosinus.h"
#include "engine3d/flat.h"
#include "engine3d/matrix.h"
#include "engine3d/prepass.h"
#include "test_mesh.h"

namespace {

struct scalar_result {
    std::vector<type_vertex> xverts, xface_norms;
    std::vector<float> factors;
    std::vector<type_point2d> proj;
};

// The definition, one helper call after the other.
scalar_result scalar_prepare(const test_mesh &mesh, type_vertex light)
{
    test_mesh t(mesh.verts, mesh.faces, mesh.obj.ambiant);  // its own lists (a copy would share the mesh's)
    std::copy(mesh.xface_norms.begin(), mesh.xface_norms.end(), t.xface_norms.begin());
    std::memcpy(t.obj.o2x_mat, mesh.obj.o2x_mat, sizeof t.obj.o2x_mat);
    std::memcpy(t.obj.x2w_mat, mesh.obj.x2w_mat, sizeof t.obj.x2w_mat);
    type_object &objx = t.obj;
    double t_matrix[4][4], f_matrix[4][4];
    matrix_mul_4(objx.o2x_mat, objx.x2w_mat, t_matrix);
    matrix_mul_4(w2c_mat, t_matrix, f_matrix);
    for (int i = 0; i < objx.num_vert; i++)
        matrix_mul_2(f_matrix, objx.vert_list[i], objx.xvert_list[i]);
    calc_xnorm(objx);
    for (int i = 0; i < objx.num_face; i++) {
        normalize(objx.xface_norm[i]);
        normalize(light);
        dot_product(light, objx.xface_norm[i], objx.flat_col_list[i]);
    }
    scalar_result r{{}, {}, {}, std::vector<type_point2d>(objx.num_vert)};
    for (int i = 0; i < objx.num_vert; i++) {
        type_vertex &v = objx.xvert_list[i];
        if (v.z >= -0.5f && v.z <= 0.5f)
            v.z = -0.5f;
        r.proj[i] = project(v);
    }
    r.xverts = t.xverts;
    r.xface_norms = t.xface_norms;
    r.factors = t.factors;
    return r;
}

template <typename T>
void expect_same_bits(const std::vector<T> &expected, const T *actual, const char *what)
{
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(std::memcmp(&expected[i], &actual[i], sizeof(T)), 0) << what << " " << i;
}

struct prepass_case {
    const char *name;
    std::vector<type_vertex> verts;
    std::vector<type_face> faces;
    int turn_x, turn_y;  // table steps applied to the object matrix
    type_vertex light;
};

constexpr float BIG = 1e15f, TINY = 1e-30f;

std::vector<prepass_case> cases()
{
    const std::vector<type_vertex> awkward = {
        {0, 0, 512.5f, 1},      // camera z +0.5
        {10, -20, 511.5f, 1},   // camera z -0.5
        {-0.0f, 0.0f, 512, 1},  // camera z 0, negative zero in x
        {-0.0f, -0.0f, -0.0f, 1},
        {BIG, -BIG, BIG, 1},
        {-BIG, BIG, 3, 1},
        {TINY, TINY, -TINY, 1},  // with its neighbours, normals that round to zero
        {2 * TINY, TINY, 0, 1},
        {1, 2, 3, 7},  // w is never read
        {1, 2, 3, 1},  // a twin of the vertex before: degenerate faces
        {-100.25f, 55.5f, -300.125f, 1},
    };  // 11 vertices, not a whole number of groups of four
    const std::vector<type_face> faces = {
        {0, 1, 2, {}}, {3, 4, 5, {}},  {6, 7, 3, {}}, {8, 9, 9, {}}, {9, 9, 9, {}}, {10, 0, 4, {}}, {4, 5, 10, {}},
        {2, 3, 6, {}}, {1, 10, 5, {}}, {5, 4, 3, {}}, {7, 6, 0, {}}, {0, 2, 1, {}}, {3, 3, 10, {}},
    };  // 13 faces
    std::vector<type_vertex> ring;
    std::vector<type_face> fan;
    for (int i = 0; i < 37; i++)
        ring.push_back({static_cast<float>(200 * std::cos(i * 0.17)), static_cast<float>(150 * std::sin(i * 0.31)),
                        static_cast<float>(i * 13 - 240), 1});
    for (int i = 1; i + 1 < 37; i++)
        fan.push_back({0, i, i + 1, {}});
    // Many faces of scattered sizes: where a changed order of additions or a
    // second rounding would show.
    std::mt19937 random(27);
    std::uniform_real_distribution<float> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 12), corner(0, 1000);
    std::vector<type_vertex> scattered;
    std::vector<type_face> scattered_faces;
    for (int i = 0; i < 1001; i++)
        scattered.push_back({std::ldexp(mantissa(random), exponent(random)),
                             std::ldexp(mantissa(random), exponent(random)),
                             std::ldexp(mantissa(random), exponent(random)), 1});
    for (int i = 0; i < 2003; i++)
        scattered_faces.push_back({corner(random), corner(random), corner(random), {}});
    return {
        {"Scattered", scattered, scattered_faces, 21, 77, {0.3f, -0.4f, 0.5f, 1}},
        {"AwkwardStill", awkward, faces, 0, 0, {0, 0, 1, 1}},
        {"AwkwardTurned", awkward, faces, 37, 201, {3, 4, 12, 1}},
        {"FanWithAnUnsettledLight", ring, fan, 64, 3, {1e-3f, 7.1f, -0.3f, 0}},
        {"NegativeZeroLight", ring, fan, 128, 96, {-0.0f, 0.0f, -5, 1}},
        {"OneFace", {{1, 2, 3, 1}, {4, 6, 5, 1}, {-7, 8, 9, 1}}, {{0, 1, 2, {}}}, 5, 9, {1, 1, 1, 1}},
    };
}

class Prepass : public testing::TestWithParam<prepass_case> {
protected:
    static void SetUpTestSuite() { init_cosinus(); }

    test_mesh mesh() const
    {
        test_mesh t(GetParam().verts, GetParam().faces, {10, 20, 30});
        matrix_rot_x(t.obj.o2x_mat, GetParam().turn_x);
        matrix_rot_y(t.obj.o2x_mat, GetParam().turn_y);
        for (size_t i = 0; i < t.xface_norms.size(); i++)  // w is left as it was
            t.xface_norms[i].w = static_cast<float>(i) + 0.25f;
        return t;
    }
};

// The lanes as this file's own build compiles them.
TEST_P(Prepass, LanesGiveTheScalarValues)
{
    test_mesh t = mesh();
    const scalar_result expected = scalar_prepare(t, GetParam().light);
    double t_matrix[4][4], f_matrix[4][4];
    matrix_mul_4(t.obj.o2x_mat, t.obj.x2w_mat, t_matrix);
    matrix_mul_4(w2c_mat, t_matrix, f_matrix);
    std::vector<type_point2d> proj(t.verts.size());
    std::vector<int> near;
    prepare_object(f_matrix, t.obj, GetParam().light, proj.data(), near);
    expect_same_bits(expected.xverts, t.xverts.data(), "xvert");
    expect_same_bits(expected.xface_norms, t.xface_norms.data(), "xface_norm");
    expect_same_bits(expected.factors, t.factors.data(), "flat_col");
    expect_same_bits(expected.proj, proj.data(), "projected");
}

// The renderer's own build (with AVX2 where the CPU has it) leaves the same lists.
TEST_P(Prepass, DrawingLeavesTheScalarValues)
{
    test_mesh t = mesh();
    const scalar_result expected = scalar_prepare(t, GetParam().light);
    bitmap_ptr bmp = background_bitmap();
    init_zbuffer();
    draw_flat_obj(t.obj, GetParam().light, bmp.get());
    expect_same_bits(expected.xverts, t.xverts.data(), "xvert");
    expect_same_bits(expected.xface_norms, t.xface_norms.data(), "xface_norm");
    expect_same_bits(expected.factors, t.factors.data(), "flat_col");
}

// Both lanes of the projection truncated as trunc_int truncates one: in
// range, saturated above and below, NaN, and one lane out of range with the
// other in it. (At z -512 a vertex's x and y land on the screen plus the centre.)
TEST(ProjectLanes, TruncatesAsTheScalarProjection)
{
    const float nan = std::nanf("");
    const std::vector<type_vertex> vertices = {
        {0, 0, -512, 1},
        {-160.5f, -100.75f, -512, 1},
        {2147483520.0f, 1e9f, -512, 1},            // x + 160 at 2^31 and above: INT_MAX
        {-2147483648.0f, 2147483520.0f, -512, 1},  // x -2^31 + 160 still in range, y saturates
        {-2147483904.0f, -100, -512, 1},           // below the range: INT_MIN
        {1, -1e38f, -512, 1},
        {nan, 5, -512, 1},
        {3, 4, nan, 1},
        {3, -4, 0, 1},  // infinities
        {0, 0, 0, 1},   // 0 / 0
        {1e-30f, -1e-30f, -1e-30f, 1},
    };
    for (const type_vertex &v : vertices) {
        const type_point2d expected = project(v), lanes = project_lanes(v);
        EXPECT_EQ(lanes.x, expected.x) << v.x << " " << v.y << " " << v.z;
        EXPECT_EQ(lanes.y, expected.y) << v.x << " " << v.y << " " << v.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, Prepass, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<prepass_case> &info) { return std::string(info.param.name); });

}  // namespace
