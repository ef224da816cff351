// Timer procs on a clock that counts frames (the offline backend's virtual
// clock, and the web one's). Time is counted in units of 1/(1000 N) s at the
// frame rate N, so that frames (1000 units) and milliseconds (N units) are
// both exact integers. A proc installed with period ms at time t0 is due at
// t0 + ms, t0 + 2 ms, ...; installing it again changes its period.
#pragma once

#include <cstdint>
#include <vector>

class virtual_timers {
public:
    explicit virtual_timers(int rate = 0) : rate(rate) {}
    int install(void (*proc)(), int ms, long frame);  // 0 = ok
    // Runs every proc due by the start of `frame`, earliest due time first,
    // earlier installed first on equal times; a proc due several times runs
    // that many times.
    void run_due(long frame);
    void clear() { timers.clear(); }

private:
    struct timer {
        void (*proc)();
        int64_t period;    // units
        int64_t next_due;  // units
    };
    int rate;                   // frames per second
    std::vector<timer> timers;  // in installation order
};
