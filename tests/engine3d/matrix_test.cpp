// The matrix library: identity, products and the in-place rotations.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/cosinus.h"
#include "engine3d/matrix.h"

namespace {

// Checks the 4x4 double matrices that place objects: setting the identity, sending a vertex
// through a matrix, multiplying two matrices and rotating one in place. Each test starts from a
// fresh identity in m and compares whole matrices, exactly where no table value is involved and
// within a tolerance after most rotations. Angles are table steps, 64 to a quarter turn.
class Matrix : public testing::Test {
protected:
    // The rotations take their sines and cosines from this table, so it has to be filled before
    // the first test runs.
    static void SetUpTestSuite() { init_cosinus(); }
    double m[4][4];
    void SetUp() override { matrix_ident(m); }
};

constexpr double TABLE_ROUNDING = 1e-6;

// A tolerance of 0 demands equal values, though 0 and -0 still count as equal.
void expect_matrix_near(double (*actual)[4], const double (&expected)[4][4], double tolerance)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(actual[i][j], expected[i][j], tolerance) << "m[" << i << "][" << j << "]";
}

TEST_F(Matrix, IdentityOverwritesEverything)
{
    // Filling with 5 first exposes any entry that matrix_ident leaves unwritten.
    for (auto &row : m)
        for (double &e : row)
            e = 5;
    matrix_ident(m);
    const double identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expect_matrix_near(m, identity, 0);
}

TEST_F(Matrix, VertexThroughIdentityKeepsXYZAndGetsW1)
{
    type_vertex out;
    matrix_mul_2(m, {1.5f, -2, 3, 42}, out);
    EXPECT_EQ(out.x, 1.5f);
    EXPECT_EQ(out.y, -2.0f);
    EXPECT_EQ(out.z, 3.0f);
    EXPECT_EQ(out.w, 1.0f);
}

TEST_F(Matrix, VertexWithW0IsStillTranslated)
{
    m[0][3] = 10;
    m[1][3] = -20;
    m[2][3] = 30;
    type_vertex out;
    // A full homogeneous product would drop the translation for w 0 and give 1, 2, 3. Here the
    // fourth column is added whatever w holds.
    matrix_mul_2(m, {1, 2, 3, 0}, out);
    EXPECT_EQ(out.x, 11.0f);
    EXPECT_EQ(out.y, -18.0f);
    EXPECT_EQ(out.z, 33.0f);
    EXPECT_EQ(out.w, 1.0f);
}

TEST_F(Matrix, VertexRowsAreSummedInDouble)
{
    // 1e8 + 1 - 1e8 is 1 in double, 0 in float.
    m[0][0] = 1e8;
    // Neighbouring floats near 1e8 are 8 apart, so a float sum would lose this 1.
    m[0][1] = 1;
    m[0][2] = -1e8;
    type_vertex out;
    matrix_mul_2(m, {1, 1, 1, 1}, out);
    EXPECT_EQ(out.x, 1.0f);
}

TEST_F(Matrix, ProductAppliesTheRightOperandFirst)
{
    double translate[4][4], rotate[4][4], product[4][4];
    matrix_ident(translate);
    translate[0][3] = 10;
    matrix_ident(rotate);
    matrix_rot_z(rotate, 64);  // a quarter turn: x to y
    // The origin moves to (10, 0, 0) and then turns to (0, 10, 0). With the operands swapped it
    // would end at (10, 0, 0).
    matrix_mul_4(rotate, translate, product);
    type_vertex out;
    matrix_mul_2(product, {0, 0, 0, 1}, out);
    EXPECT_NEAR(out.x, 0.0, TABLE_ROUNDING * 10);
    EXPECT_NEAR(out.y, 10.0, TABLE_ROUNDING * 10);
}

TEST_F(Matrix, ProductOfKnownMatrices)
{
    double a[4][4] = {{1, 2, 0, 0}, {0, 1, 0, 3}, {4, 0, 1, 0}, {0, 0, 0, 1}};
    double b[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 5}, {0, 0, 0, 1}};
    double product[4][4];
    // Entry [0][0] is 1*0 + 2*1 = 2, while b times a would give 0 there. Small integers keep every
    // sum exact.
    matrix_mul_4(a, b, product);
    const double expected[4][4] = {{2, 1, 0, 0}, {1, 0, 0, 3}, {0, 4, 2, 5}, {0, 0, 0, 1}};
    expect_matrix_near(product, expected, 0);
}

TEST_F(Matrix, RotationBy0ChangesNothing)
{
    // Off-diagonal values show whether a zero angle mixes rows. The exact comparison leaves no
    // room for a sine that is merely close to 0.
    m[0][1] = 0.25;
    m[2][3] = -400;
    double before[4][4];
    std::copy(&m[0][0], &m[0][0] + 16, &before[0][0]);
    matrix_rot_x(m, 0);
    matrix_rot_y(m, 0);
    matrix_rot_z(m, 0);
    expect_matrix_near(m, before, 0);
}

TEST_F(Matrix, QuarterTurnAboutYKeepsTheTranslation)
{
    m[2][3] = -400;
    matrix_rot_y(m, 64);
    const double expected[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, -400}, {0, 0, 0, 1}};
    expect_matrix_near(m, expected, TABLE_ROUNDING);
    // The rotation leaves the fourth column alone, hence the exact check. Were it turned as well,
    // the -400 would move to row 0.
    EXPECT_EQ(m[2][3], -400.0);
}

TEST_F(Matrix, QuarterTurnsAboutXAndZ)
{
    double about_x[4][4], about_z[4][4];
    matrix_ident(about_x);
    matrix_ident(about_z);
    matrix_rot_x(about_x, 64);
    matrix_rot_z(about_z, 64);
    const double expected_x[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    const double expected_z[4][4] = {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expect_matrix_near(about_x, expected_x, TABLE_ROUNDING);
    expect_matrix_near(about_z, expected_z, TABLE_ROUNDING);
}

TEST_F(Matrix, RotationUsesTheOldRowsForBothNewRows)
{
    // A quarter turn about z: new row 0 = -old row 1, new row 1 = old row 0.
    m[0][0] = 2;
    m[1][2] = 3;
    m[0][3] = 7;
    // If new row 1 were built from the already replaced row 0, it would come out as 0, -1, -3
    // instead of 2, 0, 0. The 7 stays because translations are not rotated.
    matrix_rot_z(m, 64);
    const double expected[4][4] = {{0, -1, -3, 7}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    expect_matrix_near(m, expected, TABLE_ROUNDING * 10);
}

TEST_F(Matrix, HalfTurnAboutZTwiceReturnsToTheStart)
{
    m[0][0] = 2;
    m[1][2] = 3;
    double before[4][4];
    std::copy(&m[0][0], &m[0][0] + 16, &before[0][0]);
    matrix_rot_z(m, 128);
    matrix_rot_z(m, 128);
    expect_matrix_near(m, before, TABLE_ROUNDING * 10);
}

TEST_F(Matrix, RotationsAccumulate)
{
    double once[4][4];
    matrix_ident(once);
    // Four turns of 16 steps make 64. Each turn adds its own table rounding, so the tolerance is
    // wider than for a single turn.
    for (int i = 0; i < 4; i++)
        matrix_rot_y(m, 16);
    matrix_rot_y(once, 64);
    expect_matrix_near(m, once, TABLE_ROUNDING * 10);
}

}  // namespace
