// Two circular waves that spread from two fixed centres and add up, like the
// ripples of two stones on water. initonde stores each pixel's distance from
// both centres in table steps; onde turns them into one frame's height map.
#include "effects/onde.h"

#include <cmath>
#include <cstdint>

#include "core/cosinus.h"
#include "core/screen.h"

namespace {

constexpr uint STEPS_PER_PIXEL = 10;    // table steps per pixel of distance
constexpr uint SECOND_WAVE_OFFSET = 6;  // the second wave lags by 6 table steps
constexpr int FLAT = 128;               // the height of a calm surface
constexpr int TURN = 256;

// 10 times the whole-pixel distance. The squares are summed in 64 bits so that
// no centre position can overflow; for the sums an int holds (every centre on
// or near the screen) this is exactly the int sum's root, truncated.
inline uint ring_steps(int row, int column, int centre_row, int centre_column)
{
    int64_t dr = int64_t(row) - centre_row;
    int64_t dc = int64_t(column) - centre_column;
    uint64_t squares = uint64_t(dr * dr) + uint64_t(dc * dc);
    uint64_t whole = static_cast<uint64_t>(std::sqrt(static_cast<double>(squares)));
    return static_cast<uint>(whole * STEPS_PER_PIXEL);
}

}  // namespace

// The first coordinate of each centre is compared with the row, the second
// with the column.
void initonde(uint *dist1, uint *dist2, int x1, int y1, int x2, int y2)
{
    int p = 0;
    for (int i = 0; i < SCREEN_H; i++)
        for (int j = 0; j < SCREEN_W; j++, p++) {
            dist1[p] = ring_steps(i, j, x1, y1);
            dist2[p] = ring_steps(i, j, x2, y2);
        }
}

// Each term is trunc(h * cosinus[n]) for a table step n; within one call that
// depends on n alone, so the 256 possible terms are worked out once up front.
// The step keeps the low 8 bits of the difference, so the wave wraps round.
void onde(uint *dist1, uint *dist2, int k, char h, uchar *dest)
{
    int term[TURN];
    for (int n = 0; n < TURN; n++)
        term[n] = static_cast<int>(h * static_cast<double>(cosinus[n]));

    uint phase = static_cast<uint>(k);
    for (int p = 0; p < SCREEN_PIXELS; p++) {
        int first = term[(dist1[p] - phase) & (TURN - 1)];
        int second = term[(dist2[p] - phase + SECOND_WAVE_OFFSET) & (TURN - 1)];
        dest[p] = static_cast<uchar>(first + second + FLAT);
    }
}
