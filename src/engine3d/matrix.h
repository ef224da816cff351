// 4x4 transformation matrices, m[row][column], points as column vectors,
// translation in column 3. Angles index the 256-step sine and cosine tables.
#pragma once

#include "engine3d/vect_mat.h"

void matrix_ident(double (*m)[4]);
// "mul_4": a product of two 4x4 matrices, dest = src1 * src2 (dest distinct from both).
void matrix_mul_4(double (*matrixsrc1)[4], double (*matrixsrc2)[4], double (*matrixdest)[4]);
// "mul_2": a matrix times a vertex. The vertex's own w is ignored: it is
// always taken as 1, and the result's w is 1. Inline: it runs for every
// vertex of every frame.
inline void matrix_mul_2(double (*matrixsrc)[4], type_vertex vertsrc, type_vertex &vertdest)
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
// In place: the matrix turned about an axis by rx table steps (256 a turn).
void matrix_rot_x(double (*matrix)[4], int rx);
void matrix_rot_y(double (*matrix)[4], int rx);
void matrix_rot_z(double (*matrix)[4], int rx);
