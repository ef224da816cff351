#include "capture/progress.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "capture/timeline.h"
#include "platform/frame_rate.h"

namespace {

using clock_type = std::chrono::steady_clock;
clock_type::time_point started, last_shown;
bool on_terminal = false;

double seconds_since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

}  // namespace

void progress_begin()
{
    started = last_shown = clock_type::now();
    on_terminal = isatty(STDERR_FILENO);
}

void progress_update(long frames, int pos)
{
    if (!on_terminal || seconds_since(last_shown) < 0.25)
        return;
    last_shown = clock_type::now();
    double elapsed = seconds_since(started);
    double show_time = double(frames) / frame_rate();
    double done = pos > 0 ? double(pos) / SHOW_END_POS : 0.0;
    double left = done > 0 ? elapsed * (1.0 - done) / done : 0.0;
    std::fprintf(stderr, "\rposition %3d  frame %6ld  %5.0fx real time  %3.0f s left ", pos, frames,
                 elapsed > 0 ? show_time / elapsed : 0.0, left > 0 ? left : 0.0);
}

void progress_end(long frames)
{
    double elapsed = seconds_since(started);
    double show_time = double(frames) / frame_rate();
    if (on_terminal)
        std::fputc('\n', stderr);
    std::fprintf(stderr, "plonkavia-capture: %ld frames, %d:%05.2f of show in %.1f s (%.0fx real time)\n", frames,
                 int(show_time) / 60, show_time - 60 * (int(show_time) / 60), elapsed,
                 elapsed > 0 ? show_time / elapsed : 0.0);
}
