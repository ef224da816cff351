// The perspective shared by the renderer and the star field: focal distance
// 512 pixels, the screen centre CENTRE_X, CENTRE_Y, results truncated toward zero.
#pragma once

#include <climits>
#include <cmath>

#include "core/screen.h"
#include "engine3d/lanes.h"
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

// trunc_int of both lanes: one conversion when both lie in the int range,
// which every vertex on or near the screen does.
inline type_point2d trunc_pair(double2 v)
{
#if defined(__SSE2__)
    const __m128d in_range =
        _mm_and_pd(_mm_cmpgt_pd(v, _mm_set1_pd(-2147483649.0)), _mm_cmplt_pd(v, _mm_set1_pd(2147483648.0)));
    if (_mm_movemask_pd(in_range) == 3) {
        const __m128i t = _mm_cvttpd_epi32(v);
        return {_mm_cvtsi128_si32(t), _mm_cvtsi128_si32(_mm_srli_si128(t, 4))};
    }
#endif
    return {trunc_int(v[0]), trunc_int(v[1])};
}

// project with x and y in the lanes of one vector: the same operations in
// the same order, with one division for both.
inline type_point2d project_lanes(const type_vertex &v)
{
    const double2 z = {v.z, v.z};
    return trunc_pair(double2{v.x, v.y} * -FOCAL / z + double2{CENTRE_X, CENTRE_Y});
}
