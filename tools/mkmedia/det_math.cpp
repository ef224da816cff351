/*
 * Supplies sine, cosine, arctangent, random numbers and smooth noise from basic arithmetic and
 * std::sqrt, so the results do not hang on a platform's own trigonometric routines. The noise
 * hashes grid points through the same generator that callers draw from, but with a state of its
 * own, so sampling it leaves a caller's sequence alone.
 */
#include "det_math.h"

#include <cmath>

// Taylor series on [-pi/4, pi/4]; the argument is reduced by quarter turns.
static double sin_kernel(double x)
{
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n <= 9; n++) {
        // Each term comes from the one before, so no power or factorial is computed: n = 1 turns x
        // into -x^3/6.
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

static double cos_kernel(double x)
{
    double x2 = x * x, term = 1, sum = 1;
    for (int n = 1; n <= 9; n++) {
        term *= -x2 / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

static double floor_det(double v)
{
    // The cast cuts towards zero, so negative fractions need the correction: -2.5 becomes -2, then
    // -3. v must fit in a long long.
    double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}

double det_sin(double x)
{
    // q is the nearest quarter turn, which keeps r within the range of the kernels. For x = 2, q
    // is 1 and r about 0.429, and the cosine of that is 0.909. The mask with 3 also works for
    // negative q: -1 selects case 3.
    double q = floor_det(x / (PI / 2) + 0.5);
    double r = x - q * (PI / 2);
    switch (static_cast<long long>(q) & 3) {
    case 0:
        return sin_kernel(r);
    case 1:
        return cos_kernel(r);
    case 2:
        return -sin_kernel(r);
    default:
        return -cos_kernel(r);
    }
}

double det_cos(double x) { return det_sin(x + PI / 2); }

uint64_t rng_next(rng &r)
{
    uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Both ends are included: 3 and 7 give a remainder of 0 to 4, hence 3 to 7. hi must not be below
// lo; at lo - 1 the divisor is zero.
int rng_int(rng &r, int lo, int hi) { return lo + static_cast<int>(rng_next(r) % static_cast<uint64_t>(hi - lo + 1)); }

// The top 53 bits are divided by 2^53, so the result can be 0 but stays below 1.
double rng_unit(rng &r) { return static_cast<double>(rng_next(r) >> 11) / 9007199254740992.0; }

static double lattice(int64_t x, int64_t y, int64_t z, uint32_t seed)
{
    uint64_t h = static_cast<uint64_t>(x) * 0x8DA6B343ull ^ static_cast<uint64_t>(y) * 0xD8163841ull ^
                 static_cast<uint64_t>(z) * 0xCB1AB31Full ^ static_cast<uint64_t>(seed) * 0x165667B1ull;
    rng r{h};
    return static_cast<double>(rng_next(r) >> 40) / 16777215.0;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
static double fade(double t) { return t * t * (3 - 2 * t); }
static double lerp(double a, double b, double t) { return a + (b - a) * t; }

double noise3(double x, double y, double z, uint32_t seed)
{
    double fx = floor_det(x), fy = floor_det(y), fz = floor_det(z);
    auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy), iz = static_cast<int64_t>(fz);
    double tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
    double c[2];
    for (int k = 0; k < 2; k++) {
        double a = lerp(lattice(ix, iy, iz + k, seed), lattice(ix + 1, iy, iz + k, seed), tx);
        double b = lerp(lattice(ix, iy + 1, iz + k, seed), lattice(ix + 1, iy + 1, iz + k, seed), tx);
        c[k] = lerp(a, b, ty);
    }
    return lerp(c[0], c[1], tz);
}

double noise2(double x, double y, uint32_t seed) { return noise3(x, y, 0, seed); }

double fbm3(double x, double y, double z, int octaves, uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += weight * noise3(x, y, z, seed + static_cast<uint32_t>(o) * 101u);
        total += weight;
        x *= 2, y *= 2, z *= 2, weight *= 0.5;
    }
    // Dividing by the sum of the weights (1.75 for three octaves) keeps the result between 0 and
    // 1. octaves must be at least 1, or this is 0 / 0.
    return sum / total;
}

double fbm2(double x, double y, int octaves, uint32_t seed) { return fbm3(x, y, 0, octaves, seed); }

// atan by halving the argument twice (atan x = 2 atan(x / (1 + sqrt(1 + x^2))))
// and a short series; only called with |x| <= 1.
static double atan_unit(double x)
{
    // Two halvings bring even x = 1 down to about 0.199, where the short series converges fast;
    // the factor 4 at the end undoes them.
    for (int i = 0; i < 2; i++)
        x = x / (1 + std::sqrt(1 + x * x));
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n <= 8; n++) {
        term *= -x2;
        sum += term / (2 * n + 1);
    }
    return 4 * sum;
}

double det_atan2(double y, double x)
{
    if (x == 0 && y == 0)
        return 0;
    double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    // The smaller side is divided by the larger to keep the ratio within 1. For y = -2, x = -1
    // this gives 1.107, the mirroring for negative x makes it 2.034, and the sign of y turns it
    // into -2.034.
    double a = ay <= ax ? atan_unit(ay / ax) : PI / 2 - atan_unit(ax / ay);
    if (x < 0)
        a = PI - a;
    return y < 0 ? -a : a;
}
