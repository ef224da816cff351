#include "platform/frame_rate.h"
#include "platform/live/frame_clock.h"
#include "platform/sound.h"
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
    ticks = frame_clock_at(
        frame_rate(), [] { return int64_t(now_ms() * 1e6); }, [](int64_t t) { sleep_until_ms(double(t) / 1e6); });
    start_ns = ticks.grid_start_ns;
}

void web_wait_frame() { frame_clock_wait_frame(ticks); }

void web_wait_tick() { frame_clock_wait_tick(ticks); }

// The grid restarts after a late frame; the frame count goes by the time.
long web_tick()
{
    int64_t since = frame_clock_tick_ns(ticks, ticks.tick) - start_ns;
    return long((since * ticks.fps + 500'000'000) / 1'000'000'000);
}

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
