/*
 * Paces frames by sleeping until ticks computed from a grid start and a tick count, so rounding
 * does not add up. Waiting for a frame or a vsync normally advances the tick; a late frame, a
 * restart or a slightly late refresh begins a new grid. A vsync leaves tick_free set for the next
 * frame wait to use up.
 */
#include "frame_clock.h"

#include <chrono>
#include <thread>

namespace {
constexpr int64_t NS_PER_S = 1'000'000'000;

void restart_grid(frame_clock &clock, int64_t at)
{
    clock.grid_start_ns = at;
    clock.tick = 0;
}
}  // namespace

frame_clock frame_clock_at(int fps, std::function<int64_t()> now_ns, std::function<void(int64_t)> sleep_until_ns)
{
    frame_clock c;
    c.now_ns = std::move(now_ns);
    c.sleep_until_ns = std::move(sleep_until_ns);
    c.fps = fps;
    restart_grid(c, c.now_ns());
    return c;
}

frame_clock wall_frame_clock(int fps)
{
    return frame_clock_at(
        fps,
        [] {
            return int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
        },
        [](int64_t t) {
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t)));
        });
}

int64_t frame_clock_tick_ns(const frame_clock &clock, int64_t tick)
{
    // Multiplying first keeps the grid exact: at 30 fps tick 1 is at 33,333,333 ns, tick 3 at
    // 100,000,000.
    return clock.grid_start_ns + tick * NS_PER_S / clock.fps;
}

void frame_clock_wait_frame(frame_clock &clock)
{
    int64_t now = clock.now_ns(), due = frame_clock_tick_ns(clock, clock.tick + 1) - clock.lead_ns;
    bool after_vsync = clock.tick_free;
    clock.tick_free = false;
    // The vsync already advanced tick, so it must not move again here.
    if (after_vsync && now < due)
        return;
    if (now < due) {
        clock.sleep_until_ns(due);
        clock.tick++;
    } else {
        // Starting the grid lead_ns ahead makes the next frame due one whole period from now.
        restart_grid(clock, now + clock.lead_ns);
    }
}

void frame_clock_wait_tick(frame_clock &clock)
{
    int64_t now = clock.now_ns();
    int64_t next = clock.tick + 1;
    if (now >= frame_clock_tick_ns(clock, next))
        next = (now - clock.grid_start_ns) * clock.fps / NS_PER_S + 1;
    // Needed because both divisions round down: 33,333,333 ns into a 30 fps grid yields next = 1,
    // which is due exactly then, so 2 is taken.
    while (frame_clock_tick_ns(clock, next) <= now)  // a tick exactly at now is past
        next++;
    clock.sleep_until_ns(frame_clock_tick_ns(clock, next));
    clock.tick = next;
    clock.tick_free = true;
}

void frame_clock_restart(frame_clock &clock)
{
    restart_grid(clock, clock.now_ns());
    clock.tick_free = false;
}

int64_t vsync_lead_ns(int refresh_hz, int fps)
{
    if (refresh_hz <= 0 || fps <= 0 || refresh_hz % fps != 0)
        return 0;
    return NS_PER_S / refresh_hz / 2;
}

void frame_clock_presented(frame_clock &clock)
{
    int64_t now = clock.now_ns(), tick = frame_clock_tick_ns(clock, clock.tick);
    if (clock.lead_ns > 0 && tick < now && now <= tick + clock.lead_ns)
        restart_grid(clock, now);
}
