#include "capture/rgb_crc.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>

#include "platform/pixel_formats.h"

static_assert(std::endian::native == std::endian::little, "the CRC reads the pixels as little-endian words");

namespace {

const unsigned char *row_at(const void *rows, ptrdiff_t pitch, int y)
{
    return static_cast<const unsigned char *>(rows) + pitch * y;
}

}  // namespace

// Masked through a small block that stays in the cache, then libdeflate's CRC.
uint32_t rgb_crc32_portable(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count)
{
    constexpr int BLOCK = 256;
    uint32_t block[BLOCK];
    for (int y = 0; y < count; y++) {
        const auto *row = reinterpret_cast<const uint32_t *>(row_at(rows, pitch, y));
        for (int x = 0; x < width; x += BLOCK) {
            int n = std::min(BLOCK, width - x);
            row_to_rgb32_32(row + x, block, n);
            crc = libdeflate_crc32(crc, block, size_t(n) * sizeof(uint32_t));
        }
    }
    return crc;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// Folding (the carry-less multiply method): the bytes are taken in 16-byte
// lanes, and a lane's remainder is carried forward over the bytes after it by
// multiplying its two halves by x^n mod P for the distance n. Two 256-bit
// accumulators of two lanes each hold 64 bytes, folded forward 64 bytes at a
// time; the mask that clears the top bytes is applied on the loads. At the
// end the four lanes are folded into one, whose 16 bytes have the CRC of the
// whole run, which libdeflate then computes.
constexpr int ACCUMULATORS = 2;
constexpr int LANE_BYTES = 16;
constexpr int BLOCK_BYTES = ACCUMULATORS * 32;
constexpr int BLOCK_PIXELS = BLOCK_BYTES / 4;

// x^e mod P, bit-reflected, in the top half of a 64-bit word: the operand of
// a carry-less multiply whose product lines up with the reflected lanes.
constexpr uint64_t x_power_mod_p(int e)
{
    uint32_t v = 0x80000000u;  // x^0
    for (int i = 0; i < e; i++)
        v = (v >> 1) ^ ((v & 1) ? 0xEDB88320u : 0);
    return uint64_t(v) << 32;
}

// The multipliers that carry a lane `bytes` forward: its low half (the earlier
// bytes) by x^(8 bytes + 63), its high half by x^(8 bytes - 1).
constexpr uint64_t fold_low(int bytes) { return x_power_mod_p(8 * bytes + 63); }
constexpr uint64_t fold_high(int bytes) { return x_power_mod_p(8 * bytes - 1); }

// Compiled for these instructions only, and called only where the CPU has them.
#define FOLDING_CODE __attribute__((target("avx2,pclmul,vpclmulqdq")))

FOLDING_CODE inline __m256i fold(__m256i lanes, __m256i by, __m256i next)
{
    __m256i low = _mm256_clmulepi64_epi128(lanes, by, 0x00);
    __m256i high = _mm256_clmulepi64_epi128(lanes, by, 0x11);
    return _mm256_xor_si256(_mm256_xor_si256(low, high), next);
}

// Accumulator i of the block at p, its pixels' top bytes cleared.
FOLDING_CODE inline __m256i load_masked(const unsigned char *p, int i)
{
    return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p) + i),
                            _mm256_set1_epi32(0x00FFFFFF));
}

FOLDING_CODE uint32_t rgb_crc32_folded(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count)
{
    const __m256i by_block =
        _mm256_set_epi64x(fold_high(BLOCK_BYTES), fold_low(BLOCK_BYTES), fold_high(BLOCK_BYTES), fold_low(BLOCK_BYTES));
    // Carrying on from `crc` is starting with its complement in the first four bytes.
    __m256i acc[ACCUMULATORS];
    const unsigned char *first = row_at(rows, pitch, 0);
    for (int i = 0; i < ACCUMULATORS; i++)
        acc[i] = load_masked(first, i);
    acc[0] = _mm256_xor_si256(acc[0], _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, int(~crc)));
    const int blocks = width / BLOCK_PIXELS;
    for (int y = 0; y < count; y++) {
        const unsigned char *row = row_at(rows, pitch, y);
        for (int b = y == 0 ? 1 : 0; b < blocks; b++)
            for (int i = 0; i < ACCUMULATORS; i++)
                acc[i] = fold(acc[i], by_block, load_masked(row + b * BLOCK_BYTES, i));
    }
    const __m128i by_lane = _mm_set_epi64x(fold_high(LANE_BYTES), fold_low(LANE_BYTES));
    __m128i lane = _mm256_castsi256_si128(acc[0]);
    for (int k = 1; k < 2 * ACCUMULATORS; k++) {
        __m128i next = k % 2 ? _mm256_extracti128_si256(acc[k / 2], 1) : _mm256_castsi256_si128(acc[k / 2]);
        lane = _mm_xor_si128(
            _mm_xor_si128(_mm_clmulepi64_si128(lane, by_lane, 0x00), _mm_clmulepi64_si128(lane, by_lane, 0x11)), next);
    }
    alignas(LANE_BYTES) unsigned char rest[LANE_BYTES];
    _mm_store_si128(reinterpret_cast<__m128i *>(rest), lane);
    // The complement went in with the first bytes: the 16 bytes are CRC'd from an empty register.
    return libdeflate_crc32(~0u, rest, LANE_BYTES);
}

bool cpu_folds()
{
    static const bool yes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
    return yes;
}

}  // namespace

uint32_t rgb_crc32(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count)
{
    if (count > 0 && width > 0 && width % BLOCK_PIXELS == 0 && cpu_folds())
        return rgb_crc32_folded(crc, rows, pitch, width, count);
    return rgb_crc32_portable(crc, rows, pitch, width, count);
}

#else

uint32_t rgb_crc32(uint32_t crc, const void *rows, ptrdiff_t pitch, int width, int count)
{
    return rgb_crc32_portable(crc, rows, pitch, width, count);
}

#endif
