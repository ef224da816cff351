// A moving plasma: every pixel is the sum of four cosine terms, two of its
// column and two of its row. The per-pixel phases live in `base`; the first
// column phase and the first row phase advance on every call, so the pattern
// drifts and repeats after 128 calls.
#include "effects/plasma.h"

#include <cstdint>
#include <cstring>

#include "core/screen.h"
#include "core/tables.h"

namespace {

constexpr uchar COLUMN_STEP = 10;  // phase 0: the column term that drifts left
constexpr uchar ROW_STEP = 8;      // phase 2: the row term that drifts up
constexpr int PHASES_PER_PIXEL = 4;
constexpr int TABLE = 256;

// The two terms of a pair of phases (a, b) looked up at once, indexed by the
// two bytes read as one 16-bit word: the column pair holds costab[a] +
// costab[b], the row pair costab[a] + spacecostab[b], both modulo 256 as the
// pixel's byte is. They are rebuilt whenever the cosine tables differ from the
// ones they were made from.
struct pair_tables {
    uchar cos_seen[TABLE], spacecos_seen[TABLE];
    uchar column[TABLE * TABLE], row[TABLE * TABLE];
    bool built = false;
};

pair_tables pairs;

uint16_t pair_index(const uchar *phases)
{
    uint16_t index;
    std::memcpy(&index, phases, sizeof index);
    return index;
}

void refresh_pairs()
{
    if (pairs.built && std::memcmp(pairs.cos_seen, costab, TABLE) == 0 &&
        std::memcmp(pairs.spacecos_seen, spacecostab, TABLE) == 0)
        return;
    std::memcpy(pairs.cos_seen, costab, TABLE);
    std::memcpy(pairs.spacecos_seen, spacecostab, TABLE);
    for (int a = 0; a < TABLE; a++)
        for (int b = 0; b < TABLE; b++) {
            const uchar phases[2] = {uchar(a), uchar(b)};
            pairs.column[pair_index(phases)] = static_cast<uchar>(costab[a] + costab[b]);
            pairs.row[pair_index(phases)] = static_cast<uchar>(costab[a] + spacecostab[b]);
        }
    pairs.built = true;
}

// Adds the two steps to phases 0 and 2 of every pixel of a row, four bytes of
// one pixel as one word: each byte wraps on its own, as a byte addition does
// (the steps are below 128, so the low seven bits of a byte cannot carry
// into the next byte and the top bit is added apart).
void advance_row(uchar *phases)
{
    constexpr uint32_t LOW_BITS = 0x7F7F7F7F, TOP_BITS = 0x80808080;
    static_assert(COLUMN_STEP < 128 && ROW_STEP < 128);
    const uchar steps[PHASES_PER_PIXEL] = {COLUMN_STEP, 0, ROW_STEP, 0};
    uint32_t step;
    std::memcpy(&step, steps, sizeof step);
    for (int x = 0; x < SCREEN_W; x++) {
        uint32_t p;
        std::memcpy(&p, phases + PHASES_PER_PIXEL * x, sizeof p);
        p = ((p & LOW_BITS) + step) ^ (p & TOP_BITS);
        std::memcpy(phases + PHASES_PER_PIXEL * x, &p, sizeof p);
    }
}

}  // namespace

// The phases are advanced before they are read, a row at a time. The largest
// sum, 3 * 64 + 62 = 254, fits in a byte, so entry 255 of the palette is never
// produced.
void plasma(uchar *ouca)
{
    refresh_pairs();
    for (int y = 0; y < SCREEN_H; y++) {
        uchar *phases = base + PHASES_PER_PIXEL * SCREEN_W * y;
        uchar *out = ouca + SCREEN_W * y;
        advance_row(phases);
        for (int x = 0; x < SCREEN_W; x++, phases += PHASES_PER_PIXEL)
            out[x] = static_cast<uchar>(pairs.column[pair_index(phases)] + pairs.row[pair_index(phases + 2)]);
    }
}
