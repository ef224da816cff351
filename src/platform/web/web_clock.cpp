#include "../frame_clock.h"
#include "../sound.h"
#include "web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct web_timer {
    void (*proc)();
    double period_ms, next_due_ms;
};

std::vector<web_timer> timers;  // in installation order
bool paused = false;
double paused_since_ms = 0, paused_total_ms = 0;
frame_clock ticks;
int64_t start_ns = 0;

double now_ms() { return (paused ? paused_since_ms : emscripten_get_now()) - paused_total_ms; }

// Each proc due runs once; one that fell more than a period behind (the
// browser was busy) skips ahead instead of running in a burst.
void run_due_timers(double now)
{
    for (size_t i = 0; i < timers.size(); i++) {
        web_timer &t = timers[i];
        if (t.next_due_ms > now)
            continue;
        t.next_due_ms = std::max(t.next_due_ms + t.period_ms, now);
        t.proc();
    }
}

// Sleeps in the browser until `due_ms`, waking for every timer proc due first.
void sleep_until_ms(double due_ms)
{
    for (;;) {
        double now = now_ms();
        if (!paused)
            run_due_timers(now);
        if (now >= due_ms && !paused)
            return;
        double wake = due_ms;
        for (const web_timer &t : timers)
            wake = std::min(wake, t.next_due_ms);
        if (paused)
            wake = now + 20;  // only the page can end the pause
        emscripten_sleep(unsigned(std::clamp(std::ceil(wake - now), 0.0, 1000.0)));
    }
}

}  // namespace

void web_clock_start()
{
    ticks.now_ns = [] { return int64_t(now_ms() * 1e6); };
    ticks.sleep_until_ns = [](int64_t t) { sleep_until_ms(double(t) / 1e6); };
    ticks.last_tick_ns = start_ns = ticks.now_ns();
}

// A wait before the canvas opens starts the ticks.
void web_wait_frame()
{
    if (!ticks.now_ns)
        web_clock_start();
    frame_clock_wait_frame(ticks);
}

void web_wait_tick()
{
    if (!ticks.now_ns)
        web_clock_start();
    frame_clock_wait_tick(ticks);
}

long web_tick() { return long((ticks.last_tick_ns - start_ns + FRAME_PERIOD_NS / 2) / FRAME_PERIOD_NS); }

// Installing a proc again changes its period.
int web_install_int(void (*proc)(), int ms)
{
    if (!proc || ms <= 0)
        return -1;
    web_timer t{proc, double(ms), now_ms() + ms};
    auto same = std::find_if(timers.begin(), timers.end(), [proc](const web_timer &v) { return v.proc == proc; });
    if (same != timers.end())
        *same = t;
    else
        timers.push_back(t);
    return 0;
}

void web_remove_timers() { timers.clear(); }

void web_set_paused(bool pause)
{
    if (pause == paused)
        return;
    if (pause)
        paused_since_ms = emscripten_get_now();
    else
        paused_total_ms += emscripten_get_now() - paused_since_ms;
    paused = pause;
    sound_output_pause(pause);
}

bool web_paused() { return paused; }
