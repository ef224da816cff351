#include "platform/frame_rate.h"
#include "platform/virtual_timers.h"
#include "web.h"

#include <emscripten.h>

#include <cmath>

namespace {

// Past this, catching up would only rush frames whose sound is gone already.
constexpr double MAX_BEHIND_MS = 200;
// Before the moment the show starts at, frames are computed back to back; the
// browser gets its turn this often, so the page stays alive and shows progress.
constexpr double SEEK_TURN_MS = 40;

struct web_clock {
    int rate = DEFAULT_FRAME_RATE;
    long frame = 0;
    virtual_timers timers;
    double origin_ms = 0;  // when frame origin_frame was due
    long origin_frame = 0;
};

web_clock clock_state;
bool paused = false;
double paused_since_ms = 0, paused_total_ms = 0;
double last_turn_ms = 0;

// Sleeps in the browser until `due_ms`, and for as long as the pause lasts.
void sleep_until_ms(double due_ms)
{
    for (;;) {
        double now = web_now_ms();
        if (!paused && now >= due_ms)
            return;
        emscripten_sleep(paused ? 20 : unsigned(std::ceil(due_ms - now)));
    }
}

// The frame's due time on the browser's clock, after the last one's.
void pace()
{
    web_clock &c = clock_state;
    double due = c.origin_ms + double(c.frame + 1 - c.origin_frame) * 1000.0 / c.rate;
    if (web_now_ms() > due + MAX_BEHIND_MS) {
        c.origin_ms = web_now_ms();
        c.origin_frame = c.frame + 1;
    } else {
        sleep_until_ms(due);
    }
}

void give_the_browser_a_turn()
{
    double now = emscripten_get_now();
    if (!paused && now - last_turn_ms < SEEK_TURN_MS)
        return;
    do
        emscripten_sleep(paused ? 20 : 0);
    while (paused);
    last_turn_ms = emscripten_get_now();
}

}  // namespace

double web_now_ms() { return (paused ? paused_since_ms : emscripten_get_now()) - paused_total_ms; }

void web_clock_start()
{
    clock_state = web_clock{frame_rate(), 0, virtual_timers(frame_rate()), 0, 0};
    web_pace_from_now();
}

void web_pace_from_now()
{
    clock_state.origin_ms = web_now_ms();
    clock_state.origin_frame = clock_state.frame;
}

frame_view web_advance()
{
    web_clock &c = clock_state;
    bool seeking = web_seeking();
    if (seeking)
        give_the_browser_a_turn();
    else
        pace();
    c.frame++;
    c.timers.run_due(c.frame);
    if (!seeking)
        return frame_view::playing;
    if (!web_moment_arrives(c.frame - 1))
        return frame_view::unseen;
    // The show is heard and paced from here, as if it had started now.
    web_pace_from_now();
    web_sound_begin();
    return frame_view::first;
}

long web_frame() { return clock_state.frame; }

int web_install_int(void (*proc)(), int ms) { return clock_state.timers.install(proc, ms, clock_state.frame); }

void web_remove_timers() { clock_state.timers.clear(); }

void web_set_paused(bool pause)
{
    if (pause == paused)
        return;
    if (pause)
        paused_since_ms = emscripten_get_now();
    else
        paused_total_ms += emscripten_get_now() - paused_since_ms;
    paused = pause;
    web_sound_pause(pause);
}

bool web_paused() { return paused; }
