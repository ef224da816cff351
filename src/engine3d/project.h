// The perspective shared by the renderer and the star field: focal distance
// 512 pixels, the screen centre CENTRE_X, CENTRE_Y, results truncated toward zero.
#pragma once

#include <climits>
#include <cmath>

#include "core/screen.h"
#include "engine3d/vect_mat.h"

constexpr double FOCAL = 512.0;

// Truncation toward zero that saturates at the int range (NaN gives 0):
// geometry far off the screen must not turn into undefined conversions.
inline int trunc_int(double v)
{
    if (v > -2147483649.0 && v < 2147483648.0)  // NaN fails both
        return static_cast<int>(v);
    if (std::isnan(v))
        return 0;
    return v > 0 ? INT_MAX : INT_MIN;
}

inline type_point2d project(const type_vertex &v)
{
    return {trunc_int(v.x * -FOCAL / v.z + CENTRE_X), trunc_int(v.y * -FOCAL / v.z + CENTRE_Y)};
}
