// A row of 32-bit pixels looked up in a table: out[x] = table[index[x]] for
// the SCREEN_W pixels of a row. Eight pixels are looked up before they are
// stored, four to a vector store, so that the loads of a group need not wait
// on the stores of the one before.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/screen.h"

namespace row_lookup_detail {

using four_pixels = uint32_t __attribute__((vector_size(16)));
constexpr int FOUR = 4, GROUP = 2 * FOUR;
static_assert(SCREEN_W % GROUP == 0);

template <class Index>
inline four_pixels look_up(const uint32_t *table, const Index *index)
{
    return four_pixels{table[index[0]], table[index[1]], table[index[2]], table[index[3]]};
}

// Four byte indices are read as one word and taken apart in registers: one
// load for the four instead of four, where the loads are what limit the loop.
inline four_pixels look_up(const uint32_t *table, const uint8_t *index)
{
    uint32_t four;
    std::memcpy(&four, index, sizeof four);
    return four_pixels{table[four & 0xFF], table[(four >> 8) & 0xFF], table[(four >> 16) & 0xFF], table[four >> 24]};
}

}  // namespace row_lookup_detail

template <class Index>
inline void look_up_row(uint32_t *out, const uint32_t *table, const Index *index)
{
    using namespace row_lookup_detail;
    for (int x = 0; x < SCREEN_W; x += GROUP) {
        const four_pixels low = look_up(table, index + x), high = look_up(table, index + x + FOUR);
        std::memcpy(out + x, &low, sizeof low);
        std::memcpy(out + x + FOUR, &high, sizeof high);
    }
}
