// Tears a picture into interleaved strips that slide in opposite directions:
// even columns one way and odd columns the other (or even and odd rows). slide
// and slide1 are one step each, mirror images; slides1 and slides2 run step
// pairs with feedback and show every step on the screen.
#include "effects/transitions.h"

#include <algorithm>
#include <cstdint>

#include "core/screen.h"

namespace {

// The source offsets of one step: even and odd destination columns, even and
// odd destination rows.
struct step_offsets {
    int even_column, odd_column, even_row, odd_row;
};

// Shifts are supported when neither is negative and at least one is positive.
// Anything else has no source coordinates: the step leaves `vs` as it is and
// the multi-step runs draw nothing, so the picture is never disturbed.
bool supported(int v, int w) { return v >= 0 && w >= 0 && (v > 0 || w > 0); }

// A shift of a whole width or height already moves every strip out of the
// picture; capping it there keeps i + v and j + w from overflowing.
step_offsets offsets(int v, int w, int sign)
{
    v = std::min(v, SCREEN_W);
    w = std::min(w, SCREEN_H);
    return {sign * v, -sign * v, sign * w, -sign * w};
}

inline bool inside(int x, int limit) { return x >= 0 && x < limit; }

// The columns of one parity, each from `offset` columns away, where that column
// is in the picture.
void copy_columns(uint32_t *out, const uint32_t *in, int parity, int offset)
{
    int first = std::max(0, -offset), last = std::min(SCREEN_W - 1, SCREEN_W - 1 - offset);
    if ((first & 1) != parity)
        first++;
    for (int i = first; i <= last; i += 2)
        out[i] = in[i + offset];
}

// Copies each destination pixel from its offset source pixel when that lies in
// the picture; otherwise the pixel of `vs` keeps what it held. Every pixel is
// written at most once and `vs` is not `bu`, so the rows are visited in memory
// order (the result does not depend on the order).
void step(const step_offsets &o, BITMAP *bu, BITMAP *vs)
{
    for (int j = 0; j < SCREEN_H; j++) {
        int y = j + (j % 2 == 0 ? o.even_row : o.odd_row);
        if (!inside(y, SCREEN_H))
            continue;
        const uint32_t *in = row32(bu, y);
        uint32_t *out = row32(vs, j);
        copy_columns(out, in, 0, o.even_column);
        copy_columns(out, in, 1, o.odd_column);
    }
}

void show(BITMAP *vs, BITMAP *bu)
{
    blit(vs, bu, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    blit(vs, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

// `nombre` pairs of steps, each step fed back into `bu` and shown.
void run_pairs(void (*first)(int, int, BITMAP *, BITMAP *), void (*second)(int, int, BITMAP *, BITMAP *), int v, int w,
               int nombre, BITMAP *bu, BITMAP *vs)
{
    if (!supported(v, w))
        return;
    for (int n = 0; n < nombre; n++) {
        first(v, w, bu, vs);
        show(vs, bu);
        second(v, w, bu, vs);
        show(vs, bu);
    }
}

}  // namespace

// Odd source columns move left into even destination columns, even ones right
// into odd columns; with w, rows likewise (up into even rows, down into odd).
void slide(int v, int w, BITMAP *bu, BITMAP *vs)
{
    if (supported(v, w))
        step(offsets(v, w, +1), bu, vs);
}

void slide1(int v, int w, BITMAP *bu, BITMAP *vs)
{
    if (supported(v, w))
        step(offsets(v, w, -1), bu, vs);
}

void slides1(int v, int w, int nombre, BITMAP *bu, BITMAP *vs) { run_pairs(slide1, slide, v, w, nombre, bu, vs); }

void slides2(int v, int w, int nombre, BITMAP *bu, BITMAP *vs) { run_pairs(slide, slide1, v, w, nombre, bu, vs); }
