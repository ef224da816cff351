// Four lanes of floats or ints in one vector, with the GCC and Clang vector
// extensions: each operation works lane by lane as the scalar operation does
// (the same IEEE results), without the branches of a scalar loop.
#pragma once

#include <cstdint>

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
