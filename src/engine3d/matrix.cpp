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
