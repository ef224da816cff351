// Two full-screen warps by cosine waves. de shears the picture (rows slide
// sideways, columns up and down); de2 stretches and squeezes it in bands (whole
// rows and columns are re-picked). The picture wraps with periods of 319 columns
// and 199 rows, and the wave phase repeats every 255 steps.
#include "effects/defo.h"

#include <cstdint>
#include <cstring>

#include "core/cosinus.h"
#include "core/row_lookup.h"
#include "core/screen.h"

namespace {

constexpr int WRAP_W = SCREEN_W - 1;   // 319: the horizontal period
constexpr int WRAP_H = SCREEN_H - 1;   // 199: the vertical period
constexpr int PHASES = 255;            // the wave reads cosinus[0..254] only
constexpr double OFFSET_X = SCREEN_W;  // keep the dividends non-negative
constexpr double OFFSET_Y = SCREEN_H;  // (and shift the picture by one)
constexpr double HUNDREDTHS = 100.0;   // de2's amplitude unit

// The remainder in 0..n-1. Inside the documented domain (t >= 0, |fac| up to
// 200 for de and 20,000 for de2) every dividend is non-negative and this is the
// plain truncating remainder. The scenes grow fac without bound, so beyond that
// domain the indices are reduced the same way and always land in the source.
inline int wrap(int64_t v, int n)
{
    if (v >= 0 && v <= INT32_MAX)  // the documented domain: a cheaper 32-bit remainder
        return static_cast<int>(static_cast<uint32_t>(v) % static_cast<uint32_t>(n));
    int64_t r = v % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

// fac times the wave at twice a row or column number n plus the phase:
// fac * cosinus[(2n + t) mod 255], in double. The phase is reduced first, so
// 2n + t cannot overflow; |result| < 2^31, so every sum below fits an int64.
inline int phase_of(int t) { return wrap(t, PHASES); }

inline double wave_at(int fac, int phase, int n)
{
    return fac * static_cast<double>(cosinus[(2 * n + phase) % PHASES]);
}

inline int64_t trunc64(double v) { return static_cast<int64_t>(v); }

}  // namespace

// The column wave depends on the column alone and is worked out once per call,
// the row's shift h once per row. The source row is still formed per pixel, as
// (j + wave) + 200 in that order, since its rounding depends on both.
void de(BITMAP *src, BITMAP *dest, int fac, int t)
{
    const int phase = phase_of(t);
    double column_wave[SCREEN_W];
    for (int i = 0; i < SCREEN_W; i++)
        column_wave[i] = wave_at(fac, phase, i);

    for (int j = 0; j < SCREEN_H; j++) {
        int64_t h = trunc64(wave_at(fac, phase, j) + OFFSET_X);
        int k = wrap(h, WRAP_W);  // (i + h) mod 319, counted along the row
        uint32_t *out = row32(dest, j);
        for (int i = 0; i < SCREEN_W; i++) {
            int l = wrap(trunc64((j + column_wave[i]) + OFFSET_Y), WRAP_H);
            out[i] = row32(src, l)[k];
            if (++k == WRAP_W)
                k = 0;
        }
    }
}

// Here the source column depends on the column alone and the source row on the
// row alone: one table of columns per call, one source row per row. A row
// that takes the same source row as the row before is the same row of pixels.
void de2(BITMAP *src, BITMAP *dest, int fac, int t)
{
    const int phase = phase_of(t);
    int source_column[SCREEN_W];
    for (int i = 0; i < SCREEN_W; i++)
        source_column[i] = wrap(trunc64((i + wave_at(fac, phase, i) / HUNDREDTHS) + OFFSET_X), WRAP_W);

    int last_l = -1;
    for (int j = 0; j < SCREEN_H; j++) {
        const int l = wrap(trunc64((j + wave_at(fac, phase, j) / HUNDREDTHS) + OFFSET_Y), WRAP_H);
        uint32_t *out = row32(dest, j);
        if (l == last_l)
            std::memcpy(out, row32(dest, j - 1), SCREEN_W * sizeof *out);
        else
            look_up_row(out, row32(src, l), source_column);
        last_l = l;
    }
}
