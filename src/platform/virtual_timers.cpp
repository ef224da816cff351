/*
 * Keeps a list of periodic procs and calls them as frames carry the clock past their due times.
 */
#include "platform/virtual_timers.h"

#include <algorithm>

namespace {
constexpr int64_t UNITS_PER_FRAME = 1000;
}  // namespace

int virtual_timers::install(void (*proc)(), int ms, long frame)
{
    if (!proc || ms <= 0)
        return -1;
    int64_t period = int64_t(ms) * rate;
    // At rate 70, 10 ms is 700 units: installed at frame 0, it runs in frame 1, then is due at
    // 1400.
    timer t{proc, period, int64_t(frame) * UNITS_PER_FRAME + period};
    auto same = std::find_if(timers.begin(), timers.end(), [proc](const timer &v) { return v.proc == proc; });
    if (same != timers.end())
        *same = t;
    else
        timers.push_back(t);
    return 0;
}

void virtual_timers::run_due(long frame)
{
    const int64_t now = int64_t(frame) * UNITS_PER_FRAME;
    for (;;) {
        timer *next = nullptr;
        for (auto &t : timers)
            if (t.next_due <= now && (!next || t.next_due < next->next_due))
                next = &t;
        if (!next)
            return;
        // Advanced before the call, since a proc that installs a timer can reallocate the vector
        // and leave next dangling.
        next->next_due += next->period;
        next->proc();
    }
}
