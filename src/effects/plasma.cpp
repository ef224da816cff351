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

// Four pixels' phases, which the compiler keeps in one vector register; byte
// additions on it wrap as the phases do.
using phase_block = uchar __attribute__((vector_size(16)));
constexpr int BLOCK_PIXELS = sizeof(phase_block) / PHASES_PER_PIXEL;
static_assert(SCREEN_W % BLOCK_PIXELS == 0);

constexpr phase_block STEPS = {COLUMN_STEP, 0, ROW_STEP, 0, COLUMN_STEP, 0, ROW_STEP, 0,
                               COLUMN_STEP, 0, ROW_STEP, 0, COLUMN_STEP, 0, ROW_STEP, 0};
// Bytes 0 and 1 of each pixel, its column pair; the others are its row pair.
constexpr phase_block COLUMN_PAIRS = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};

phase_block load(const uchar *phases)
{
    phase_block b;
    std::memcpy(&b, phases, sizeof b);
    return b;
}

bool all_zero(phase_block b)
{
    uint64_t halves[2];
    std::memcpy(halves, &b, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

struct row_shape {
    bool columns_as_above;  // every column pair is that of the pixel above
    bool one_row_pair;      // every pixel holds the row pair of the first
};

// Adds the two steps to phases 0 and 2 of every pixel of a row and compares
// the new phases with those of the row above (already advanced) and with the
// row's first pixel.
row_shape advance_row(uchar *phases, const uchar *above)
{
    phase_block first;
    for (size_t k = 0; k < sizeof first; k++)
        first[k] = static_cast<uchar>(phases[k % PHASES_PER_PIXEL] + STEPS[k]);
    phase_block column_differ = {}, row_differ = {};
    for (int x = 0; x < SCREEN_W; x += BLOCK_PIXELS) {
        const phase_block p = load(phases + PHASES_PER_PIXEL * x) + STEPS;
        std::memcpy(phases + PHASES_PER_PIXEL * x, &p, sizeof p);
        column_differ |= (p ^ load(above + PHASES_PER_PIXEL * x)) & COLUMN_PAIRS;
        row_differ |= (p ^ first) & ~COLUMN_PAIRS;
    }
    return {all_zero(column_differ), all_zero(row_differ)};
}

}  // namespace

// The phases are advanced before they are read, a row at a time. The largest
// sum, 3 * 64 + 62 = 254, fits in a byte, so entry 255 of the palette is never
// produced. A pixel's column term depends on its column pair alone: a row whose
// column pairs are those of the row above, pixel for pixel, takes the terms
// worked out for that row; a row whose pixels all hold one row pair adds one
// row term to all of them. Each reuse is checked on the phases themselves, so
// the picture is that of looking every pixel up.
void plasma(uchar *ouca)
{
    refresh_pairs();
    uchar column_terms[SCREEN_W];
    constexpr int ROW_PHASES = PHASES_PER_PIXEL * SCREEN_W;
    for (int y = 0; y < SCREEN_H; y++) {
        uchar *phases = base + ROW_PHASES * y;
        uchar *out = ouca + SCREEN_W * y;
        const row_shape shape = advance_row(phases, y > 0 ? phases - ROW_PHASES : phases);
        if (y == 0 || !shape.columns_as_above)
            for (int x = 0; x < SCREEN_W; x++)
                column_terms[x] = pairs.column[pair_index(phases + PHASES_PER_PIXEL * x)];
        if (shape.one_row_pair) {
            const uchar row_term = pairs.row[pair_index(phases + 2)];
            for (int x = 0; x < SCREEN_W; x++)
                out[x] = static_cast<uchar>(column_terms[x] + row_term);
        } else {
            for (int x = 0; x < SCREEN_W; x++)
                out[x] = static_cast<uchar>(column_terms[x] + pairs.row[pair_index(phases + PHASES_PER_PIXEL * x + 2)]);
        }
    }
}
