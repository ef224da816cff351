// 4x4 transformation matrices, m[row][column], points as column vectors,
// translation in column 3. Angles index the 256-step sine and cosine tables.
#pragma once

#include "engine3d/vect_mat.h"

void matrix_ident(double (*m)[4]);
// "mul_4": a product of two 4x4 matrices, dest = src1 * src2 (dest distinct from both).
void matrix_mul_4(double (*matrixsrc1)[4], double (*matrixsrc2)[4], double (*matrixdest)[4]);
// "mul_2": a matrix times a vertex, w taken as 1.
void matrix_mul_2(double (*matrixsrc)[4], type_vertex vertsrc, type_vertex &vertdest);
// In place: the matrix turned about an axis by rx table steps (256 a turn).
void matrix_rot_x(double (*matrix)[4], int rx);
void matrix_rot_y(double (*matrix)[4], int rx);
void matrix_rot_z(double (*matrix)[4], int rx);
