// The plasma credits and greetings scene: over a moving plasma the greetings
// scroll along the bottom, a shaking heading names each group of credits and,
// in every second section, a shaking credit picture moves on to the next
// person at each new song position.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/demo.h"
#include "core/demo_rand.h"
#include "core/tables.h"
#include "effects/plasma.h"
#include "platform/rle_sprite.h"
#include "scenes/frame.h"
#include "scenes/picture_parts.h"
#include "scenes/scenes.h"

constexpr int CREDITS = 10;
constexpr int GREETS_ROW = 160, GREETS_W = 5000;
constexpr int SCROLL_STEP = 3;  // pixels per frame, leftwards
constexpr int HEADING_JITTER = 4;
constexpr int HEADING_EARLY = 6, HEADING_LATE = 10;  // heading corner before and after section 2
constexpr int CREDIT_JITTER_X = 6, CREDIT_JITTER_Y = 8;

// The plasma with the greetings strip, its left edge at xg. While the strip
// spans the whole width it covers the bottom rows (GREETS_ROW + GREETS_H is
// the screen's height): the plasma is not coloured there.
static void background(int xg)
{
    static_assert(GREETS_ROW + GREETS_H == SCREEN_H);
    plasma(bump_map);
    const bool spans = xg <= 0 && int64_t(xg) + std::min(GREETS_W, greets->w) >= SCREEN_W;
    ind2bit(bump_map, buffer, pal_ind, spans ? GREETS_ROW : SCREEN_H);
    blit(greets, buffer, 0, 0, xg, GREETS_ROW, GREETS_W, GREETS_H);
}

// Heading f at (o, o), shaken: the first draw is the y jitter, the second the x.
static void heading(const rle_sprite &f, int o)
{
    int r1 = demo_rand();
    int r2 = demo_rand();
    f.draw(buffer, o + r2 % HEADING_JITTER, o + r1 % HEADING_JITTER);
}

// Credit picture c near the centre, shaken the same way.
static void credit(const rle_sprite &c)
{
    int r3 = demo_rand();
    int r4 = demo_rand();
    c.draw(buffer, CREDIT_X + r4 % CREDIT_JITTER_X, CREDIT_Y + r3 % CREDIT_JITTER_Y);
}

// The next credit picture once the song has moved on by exactly one position.
static void advance(int &c, int &pos)
{
    if (mp_sngpos == pos + 1) {
        c = (c + 1) % CREDITS;
        pos = pos + 1;
    }
}

static void present(int &xg)
{
    blit_whole(buffer, screen);
    xg -= SCROLL_STEP;
}

void part8()
{
    int c = 0;   // credit picture shown
    int xg = 0;  // left edge of the greetings strip
    int pos;     // song position at which c last changed
    for (int k = 0; k < SCREEN_PIXELS; k++)
        bump_map[k] = 0;
    // The headings and credits are masked over the plasma frame after frame.
    const rle_sprite headings[3] = {
        {fonct[0], HEADING_W, HEADING_H}, {fonct[1], HEADING_W, HEADING_H}, {fonct[2], HEADING_W, HEADING_H}};
    std::vector<rle_sprite> credits;
    for (BITMAP *picture : credi)
        credits.emplace_back(picture, SCREEN_W, SCREEN_H);

    while (section_runs(86, 0)) {
        background(xg);
        heading(headings[0], HEADING_EARLY);
        if (key[KEY_T])
            c = (c + 1) % CREDITS;
        present(xg);
    }

    pos = mp_sngpos;
    while (section_runs(90, 0)) {
        background(xg);
        heading(headings[0], HEADING_EARLY);
        credit(credits[size_t(c)]);
        advance(c, pos);
        present(xg);
    }

    while (section_runs(91, 0)) {
        background(xg);
        heading(headings[1], HEADING_LATE);
        present(xg);
    }

    c = 4;
    pos = mp_sngpos;
    while (section_runs(96, 0)) {
        background(xg);
        heading(headings[1], HEADING_LATE);
        credit(credits[size_t(c)]);
        advance(c, pos);
        present(xg);
    }

    while (section_runs(97, 0)) {
        background(xg);
        heading(headings[2], HEADING_LATE);
        present(xg);
    }

    c = 9;
    pos = mp_sngpos;
    while (section_runs(100, 0)) {
        background(xg);
        heading(headings[2], HEADING_LATE);
        credit(credits[size_t(c)]);
        present(xg);
    }
}
