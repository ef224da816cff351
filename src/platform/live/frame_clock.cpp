#include "frame_clock.h"

#include <chrono>
#include <thread>

frame_clock wall_frame_clock()
{
    frame_clock c;
    c.now_ns = [] {
        return int64_t(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
    c.sleep_until_ns = [](int64_t t) {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t)));
    };
    c.last_tick_ns = c.now_ns();
    return c;
}

void frame_clock_wait_frame(frame_clock &clock)
{
    int64_t now = clock.now_ns(), due = clock.last_tick_ns + FRAME_PERIOD_NS;
    bool after_vsync = clock.tick_free;
    clock.tick_free = false;
    if (after_vsync && now < due)
        return;
    if (now < due) {
        clock.sleep_until_ns(due);
        clock.last_tick_ns = due;
    } else {
        clock.last_tick_ns = now;
    }
}

void frame_clock_wait_tick(frame_clock &clock)
{
    int64_t now = clock.now_ns();
    int64_t periods = (now - clock.last_tick_ns) / FRAME_PERIOD_NS + 1;
    if (now < clock.last_tick_ns)
        periods = 1;
    int64_t due = clock.last_tick_ns + periods * FRAME_PERIOD_NS;
    clock.sleep_until_ns(due);
    clock.last_tick_ns = due;
    clock.tick_free = true;
}
