// The live display's pacing at the frame rate N, on an injectable clock so
// that it can be tested without the wall clock. Ticks lie on a grid: tick k
// of a grid is at start + floor(k x 1 s / N), exact over any number of frames.
#pragma once

#include <cstdint>
#include <functional>

struct frame_clock {
    std::function<int64_t()> now_ns;              // monotonic time
    std::function<void(int64_t)> sleep_until_ns;  // returns at or after the time
    int fps = 0;                                  // ticks per second
    int64_t grid_start_ns = 0;                    // tick 0 of the current grid
    int64_t tick = 0;                             // the tick of the last shown frame
    bool tick_free = false;                       // vsync reached `tick`, no frame shown at it yet
    // How long before its tick a frame is handed to a display that waits for
    // its own refresh (0: the frame clock alone decides when it is shown).
    int64_t lead_ns = 0;
};

// A clock at `fps` whose grid starts at `now` (tick 0).
frame_clock frame_clock_at(int fps, std::function<int64_t()> now_ns, std::function<void(int64_t)> sleep_until_ns);
frame_clock wall_frame_clock(int fps);  // steady clock, real sleeps; starts now

int64_t frame_clock_tick_ns(const frame_clock &clock, int64_t tick);

// A frame waits for the tick after the last shown frame (less the lead); a
// late frame goes at once and the grid restarts from it (no catch-up burst). A
// frame drawn within the period after a vsync is shown at once, at the tick
// that vsync waited for, as a frame drawn after the retrace was: a picture up
// between two vsyncs stays exactly their distance.
void frame_clock_wait_frame(frame_clock &clock);

// vsync: waits for the next tick of the current grid.
void frame_clock_wait_tick(frame_clock &clock);

// After a pause: the grid starts again now, so the next frame waits one
// whole period and none is made up.
void frame_clock_restart(frame_clock &clock);

// Presenting on the display's refresh: only when the refresh is a whole
// multiple of the frame rate does every frame stay up the same number of
// refreshes (refresh_hz 0 = unknown). Returns the lead to use: half a refresh
// period, so that the frame is handed over before the refresh it is due at;
// 0 means present on the frame clock alone.
int64_t vsync_lead_ns(int refresh_hz, int fps);

// After a present that waited for the display's refresh: a refresh that came
// after the frame's tick (a display a little slower than its nominal rate)
// moves the grid onto it, so that the lead keeps pointing at one refresh.
void frame_clock_presented(frame_clock &clock);
