// Twists a picture about the screen centre: each pixel samples the source at
// its own position turned by an angle inversely proportional to its distance
// from the centre, so the middle turns most and straight lines become spiral
// arms. Pixels whose source falls outside the picture get the mask colour.
#include "effects/spiral.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/screen.h"
#include "core/tables.h"

namespace {

// The source window: columns 1 to 319, rows 1 to 199. A coordinate is tested
// before it is truncated (trunc(c) >= 1 exactly when c >= 1; trunc(c) <= 319
// exactly when c < 320), so no out-of-range value, infinity or NaN is ever
// converted to an int: every comparison with NaN is false, hence outside.
constexpr double FIRST_SOURCE = 1.0;
constexpr double END_X = SCREEN_W;
constexpr double END_Y = SCREEN_H;

struct turn {
    float cosinus2, sinus2;
};

struct twist {
    float cosi, sini;
};

// The quotients are formed in double from the two floats; the cosine and sine
// are taken in double and rounded to float. At the centre the distance is 0 and
// the angle is not finite: the pair is NaN, which the window test rejects.
inline turn turn_at(twist tw, float d)
{
    if (d == 0.0f)
        return {NAN, NAN};
    return {static_cast<float>(std::cos(double(tw.cosi) / d)), static_cast<float>(std::sin(double(tw.sini) / d))};
}

inline bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The turns of the last call, in the order they were worked out. The winding
// twists by the same angles frame after frame, so a call with the same twist
// takes its turns from here, each one only when its distance is bit for bit
// the one it was made from: the picture is that of working every turn afresh.
struct turn_memo {
    struct entry {
        float d;
        turn t;
    };
    twist tw{NAN, NAN};
    bool same_twist = false;
    size_t next = 0;
    std::vector<entry> turns;
};

turn_memo memo;

void memo_begin(twist tw)
{
    memo.same_twist = same_bits(tw.cosi, memo.tw.cosi) && same_bits(tw.sini, memo.tw.sini);
    memo.tw = tw;
    memo.next = 0;
}

turn memo_turn(float d)
{
    size_t n = memo.next++;
    if (n < memo.turns.size() && memo.same_twist && same_bits(memo.turns[n].d, d))
        return memo.turns[n].t;
    turn t = turn_at(memo.tw, d);
    if (n < memo.turns.size())
        memo.turns[n] = {d, t};
    else
        memo.turns.push_back({d, t});
    return t;
}

// The turn depends on the distance alone: one already made for the same
// distance is reused, any other distance gets its own.
inline turn turn_for(float d, float known_d, turn known) { return d == known_d ? known : memo_turn(d); }

// One destination pixel, offset (a, b) from the centre, turned by t.
inline uint32_t sample(const BITMAP *bu, int a, int b, turn t)
{
    double x = (a * double(t.cosinus2) - b * double(t.sinus2)) + CENTRE_X;
    double y = (a * double(t.sinus2) + b * double(t.cosinus2)) + CENTRE_Y;
    if (!(x >= FIRST_SOURCE && x < END_X && y >= FIRST_SOURCE && y < END_Y))
        return MASK_COLOR_32;
    return row32(bu, static_cast<int>(y))[static_cast<int>(x)];
}

inline float dist_at(int x, int y) { return dist[y * SCREEN_W + x]; }

// Turns of the offsets (a, b) with b < a <= 100, kept for the offset (b, a),
// which lies at the same distance: a triangle of 5,050 entries.
constexpr int SQUARE = CENTRE_Y;
inline int swap_index(int small, int large) { return large * (large - 1) / 2 + small; }
constexpr int SWAP_ENTRIES = SQUARE * (SQUARE + 1) / 2;

}  // namespace

// Offsets are walked from the centre up and left, a = 0..160, b = 0..100; the
// pixel (160 - a, 100 - b) exists for each. The distance depends only on |a| and
// |b|, and is the same for (a, b) and (b, a), so one cosine and sine serve the
// four mirrored pixels (160 +- a, 100 +- b) and the swapped offset too: 11,211
// evaluations for 64,000 pixels. Every reuse checks that the distance in `dist`
// really is the same, so the picture is that of evaluating each pixel alone.
void spi(BITMAP *bu, BITMAP *vs, float cosi, float sini)
{
    memo_begin({cosi, sini});
    turn swapped[SWAP_ENTRIES];
    for (int b = 0; b <= CENTRE_Y; b++) {
        const int up = CENTRE_Y - b, down = CENTRE_Y + b;
        uint32_t *above = row32(vs, up);
        uint32_t *below = b > 0 && down < SCREEN_H ? row32(vs, down) : nullptr;
        for (int a = 0; a <= CENTRE_X; a++) {
            const int left = CENTRE_X - a, right = CENTRE_X + a;
            const bool has_right = a > 0 && right < SCREEN_W;
            float d = dist_at(left, up);
            turn t = a < b ? turn_for(d, dist_at(CENTRE_X - b, CENTRE_Y - a), swapped[swap_index(a, b)]) : memo_turn(d);
            if (a > b && a <= SQUARE)
                swapped[swap_index(b, a)] = t;

            above[left] = sample(bu, -a, -b, t);
            if (has_right)
                above[right] = sample(bu, a, -b, turn_for(dist_at(right, up), d, t));
            if (below) {
                below[left] = sample(bu, -a, b, turn_for(dist_at(left, down), d, t));
                if (has_right)
                    below[right] = sample(bu, a, b, turn_for(dist_at(right, down), d, t));
            }
        }
    }
}
