// Four lanes of floats or ints in one vector, with the GCC and Clang vector
// extensions: each operation works lane by lane as the scalar operation does
// (the same IEEE results), without the branches of a scalar loop.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using float4 = float __attribute__((vector_size(16)));
using int4 = int32_t __attribute__((vector_size(16)));
using uint4 = uint32_t __attribute__((vector_size(16)));
using double2 = double __attribute__((vector_size(16)));  // two divisions in one instruction

constexpr int LANES = 4;
constexpr int4 LANE_INDEX = {0, 1, 2, 3};

// Lanes where mask is set from a, the others from b (mask lanes all ones or zero).
template <typename V>
inline V select(int4 mask, V a, V b)
{
    return reinterpret_cast<V>((reinterpret_cast<int4>(a) & mask) | (reinterpret_cast<int4>(b) & ~mask));
}

// v in lanes first..3, +0 in the lanes below.
inline float4 lanes_from(float4 v, int first)
{
    return reinterpret_cast<float4>(reinterpret_cast<int4>(v) & (LANE_INDEX >= first));
}

using double4 = double __attribute__((vector_size(32)));  // four floats widened, one AVX2 register

// Lane by lane, exact. Built from the lanes rather than converted as a
// whole, which GCC would split into halves joined through memory.
inline double4 widen(float4 v) { return double4{v[0], v[1], v[2], v[3]}; }

// Lane by lane, each rounded to nearest as a scalar conversion rounds.
inline float4 narrow(double4 v) { return __builtin_convertvector(v, float4); }

// Rows of four (x, y, z, w) records as the x, y and z columns: lane k of
// each from record k.
struct columns3 {
    float4 x, y, z;
};

inline columns3 transpose3(float4 r0, float4 r1, float4 r2, float4 r3)
{
    const float4 xy01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const float4 xy23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const float4 zw01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const float4 zw23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    return {__builtin_shufflevector(xy01, xy23, 0, 1, 4, 5), __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7),
            __builtin_shufflevector(zw01, zw23, 0, 1, 4, 5)};
}

// Square roots lane by lane, each the correctly rounded IEEE result (as
// std::sqrt's), without its check for a negative argument.
inline double2 sqrt_lanes(double2 v)
{
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return double2{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}
