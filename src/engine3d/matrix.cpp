// 4x4 matrices in doubles: identity, products and in-place rotations of the
// upper-left 3x3 block by a table angle (the translation column is kept).
#include "engine3d/matrix.h"

#include "core/cosinus.h"

void matrix_ident(double (*m)[4])
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            m[i][j] = 0.0;
    for (int i = 0; i < 4; i++)
        m[i][i] = 1.0;
}

// matrixdest must be distinct from both sources: it is accumulated in place.
void matrix_mul_4(double (*matrixsrc1)[4], double (*matrixsrc2)[4], double (*matrixdest)[4])
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            matrixdest[i][j] = 0.0;
            for (int k = 0; k < 4; k++)
                matrixdest[i][j] += matrixsrc1[i][k] * matrixsrc2[k][j];
        }
}

// The vertex's own w is ignored: it is always taken as 1, and the result's w is 1.
void matrix_mul_2(double (*matrixsrc)[4], type_vertex vertsrc, type_vertex &vertdest)
{
    const double v[4] = {vertsrc.x, vertsrc.y, vertsrc.z, 1.0};
    double r[3];
    for (int i = 0; i < 3; i++) {
        r[i] = 0.0;
        for (int j = 0; j < 4; j++)
            r[i] += matrixsrc[i][j] * v[j];
    }
    vertdest.x = static_cast<float>(r[0]);
    vertdest.y = static_cast<float>(r[1]);
    vertdest.z = static_cast<float>(r[2]);
    vertdest.w = 1.0f;
}

namespace {

// Rows p and q of columns 0..2 become (c*p - s*q, s*p + c*q), both from the old rows.
void rotate_rows(double (*m)[4], int p, int q, int angle)
{
    double c = cosinus[angle], s = sinus[angle];
    for (int j = 0; j < 3; j++) {
        double mp = m[p][j], mq = m[q][j];
        m[p][j] = c * mp - s * mq;
        m[q][j] = s * mp + c * mq;
    }
}

}  // namespace

void matrix_rot_x(double (*matrix)[4], int rx) { rotate_rows(matrix, 1, 2, rx); }

// About y the pair is (2, 0): new row 0 = c*m0 + s*m2, new row 2 = -s*m0 + c*m2.
void matrix_rot_y(double (*matrix)[4], int rx) { rotate_rows(matrix, 2, 0, rx); }

void matrix_rot_z(double (*matrix)[4], int rx) { rotate_rows(matrix, 0, 1, rx); }
