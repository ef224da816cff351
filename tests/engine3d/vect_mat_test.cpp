// Vector helpers: normalisation, dot products and face normals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/vect_mat.h"

namespace {

struct normalize_case {
    const char *name;
    type_vertex v, expected;
};

// The first case has length 5, giving 3/5 and 4/5. In the third, 3e20 squared is 9e40, above the
// float maximum of about 3.4e38, though the length itself, 5e20, fits.
const normalize_case normalize_cases[] = {
    {"scaled to unit length, w left alone", {3, 0, 4, 7}, {0.6f, 0, 0.8f, 7}},
    {"zero vector stays zero, no NaN", {0, 0, 0, 2}, {0, 0, 0, 2}},
    {"length summed in double, no overflow", {3e20f, 0, 4e20f, 1}, {0.6f, 0, 0.8f, 1}},
    {"negative components", {0, -2, 0, 1}, {0, -1, 0, 1}},
};

TEST(Normalize, Cases)
{
    for (const normalize_case &c : normalize_cases) {
        // normalize works in place, so it gets a copy of the constant case.
        type_vertex v = c.v;
        normalize(v);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(v.z, c.expected.z) << c.name;
        EXPECT_EQ(v.w, c.expected.w) << c.name;
    }
}

TEST(DotProduct, IgnoresW)
{
    // The start value differs from the answer, so a result never written would show. The sum is 4
    // - 10 + 18 = 12; counting w would add 10000.
    float d = -1;
    dot_product({1, 2, 3, 100}, {4, -5, 6, 100}, d);
    EXPECT_EQ(d, 12.0f);
}

// An object with its own lists for calc_xnorm.
struct xnorm_object {
    std::vector<type_vertex> xverts;
    std::vector<type_face> faces;
    std::vector<type_vertex> normals;
    type_object obj{};

    // The normals get one slot more than there are faces, and all start at 9, so a write past the
    // last face or into w shows up. faces is declared before normals, so its size is already known
    // here.
    xnorm_object(std::vector<type_vertex> v, std::vector<type_face> f)
        : xverts(std::move(v)), faces(std::move(f)), normals(faces.size() + 1, {9, 9, 9, 9})
    {
        obj.xvert_list = xverts.data();
        obj.face_list = faces.data();
        obj.xface_norm = normals.data();
        obj.num_vert = static_cast<int>(xverts.size());
        obj.num_face = static_cast<int>(faces.size());
    }
};

TEST(CalcXnorm, FollowsTheRightHandRuleOverABC)
{
    // With ab = (2, 0, 0) and ac = (0, 3, 0) the cross product has z = 2 * 3 = 6. The second face
    // swaps b and c, which turns the sign.
    xnorm_object o({{0, 0, 0, 1}, {2, 0, 0, 1}, {0, 3, 0, 1}}, {{0, 1, 2, {}}, {0, 2, 1, {}}});
    calc_xnorm(o.obj);
    EXPECT_EQ(o.normals[0].x, 0.0f);
    EXPECT_EQ(o.normals[0].y, 0.0f);
    EXPECT_EQ(o.normals[0].z, 6.0f);  // unnormalised: |ab x ac|
    EXPECT_EQ(o.normals[1].z, -6.0f);
    EXPECT_EQ(o.normals[0].w, 9.0f);  // w is not written
    EXPECT_EQ(o.normals[2].x, 9.0f);  // nothing past the last face
}

TEST(CalcXnorm, DegenerateFaceHasZeroNormalThatStaysZero)
{
    // Corners a and b coincide, so ab is zero and so is its cross product with ac.
    xnorm_object o({{1, 2, 3, 1}, {1, 2, 3, 1}, {5, -1, 2, 1}}, {{0, 1, 2, {}}});
    calc_xnorm(o.obj);
    type_vertex n = o.normals[0];
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
    normalize(n);
    // Starting at -1 shows that the zero normal really produces a factor of 0, and not NaN or an
    // untouched value.
    float factor = -1;
    dot_product({0, 0, 1, 1}, n, factor);
    EXPECT_EQ(n.z, 0.0f);
    EXPECT_EQ(factor, 0.0f);
}

TEST(CalcXnorm, NoFacesWritesNothing)
{
    // With no faces, normals holds just the spare slot, which must keep its 9.
    xnorm_object o({{0, 0, 0, 1}}, {});
    calc_xnorm(o.obj);
    EXPECT_EQ(o.normals[0].x, 9.0f);
}

}  // namespace
