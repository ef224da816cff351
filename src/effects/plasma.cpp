// A moving plasma: every pixel is the sum of four cosine terms, two of its
// column and two of its row. The per-pixel phases live in `base`; the first
// column phase and the first row phase advance on every call, so the pattern
// drifts and repeats after 128 calls.
#include "effects/plasma.h"

#include "core/tables.h"
#include "core/screen.h"

namespace {

constexpr uchar COLUMN_STEP = 10;       // phase 0: the column term that drifts left
constexpr uchar ROW_STEP = 8;           // phase 2: the row term that drifts up
constexpr int PHASES_PER_PIXEL = 4;

}  // namespace

// The phase is advanced before it is read. The largest sum, 3 * 64 + 62 = 254,
// fits in a byte, so entry 255 of the palette is never produced.
void plasma(uchar *ouca)
{
    uchar *phase = base;
    for (int i = 0; i < SCREEN_PIXELS; i++, phase += PHASES_PER_PIXEL) {
        phase[0] = static_cast<uchar>(phase[0] + COLUMN_STEP);
        phase[2] = static_cast<uchar>(phase[2] + ROW_STEP);
        ouca[i] = static_cast<uchar>(costab[phase[0]] + costab[phase[1]] + costab[phase[2]] +
                                     spacecostab[phase[3]]);
    }
}
