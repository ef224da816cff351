// The 70-Hz pacing of the live display, on an injectable clock so that it can
// be tested without the wall clock.
#pragma once

#include "platform/offline.h"

#include <cstdint>
#include <functional>

struct frame_clock {
    std::function<int64_t()> now_ns;              // monotonic time
    std::function<void(int64_t)> sleep_until_ns;  // returns at or after the time
    int64_t last_tick_ns = 0;                     // when the last frame was shown
    bool tick_free = false;                       // vsync reached last_tick_ns, no frame shown at it yet
};

constexpr int64_t FRAME_PERIOD_NS = 1000000000 / FRAME_RATE;

frame_clock wall_frame_clock();  // steady clock, real sleeps; starts now

// A frame waits for the tick one period after the last shown frame; a late
// frame goes at once and the clock restarts from it (no catch-up burst). A
// frame drawn within the period after a vsync is shown at once, at the tick
// that vsync waited for, as a frame drawn after the retrace was: a picture up
// between two vsyncs stays exactly their distance.
void frame_clock_wait_frame(frame_clock &clock);

// vsync: waits for the next tick of the current tick grid.
void frame_clock_wait_tick(frame_clock &clock);
