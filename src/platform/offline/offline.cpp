// The virtual clock. Time is counted in units of 1/(1000 N) s at the frame
// rate N, so that frames (1000 units) and milliseconds (N units) are both
// exact integers.
#include "platform/offline.h"
#include "platform/backend.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t UNITS_PER_FRAME = 1000;

struct virtual_timer {
    void (*proc)();
    int64_t period;    // units
    int64_t next_due;  // units
};

struct offline_state {
    offline_keys keys;
    frame_hook on_frame;
    int rate = DEFAULT_FRAME_RATE;  // frames per second, read at the choice
    long frame = 0;
    std::vector<virtual_timer> timers;  // in installation order
};

offline_state state;

int64_t now_units() { return int64_t(state.frame) * UNITS_PER_FRAME; }

// Runs every proc due by now, earliest due time first, earlier installed first
// on equal times; a proc due several times in one frame runs that many times.
void run_due_timers()
{
    for (;;) {
        virtual_timer *next = nullptr;
        for (auto &t : state.timers)
            if (t.next_due <= now_units() && (!next || t.next_due < next->next_due))
                next = &t;
        if (!next)
            return;
        next->next_due += next->period;
        next->proc();
    }
}

bool esc_held_at(long frame)
{
    return std::any_of(state.keys.esc_held.begin(), state.keys.esc_held.end(),
                       [frame](const offline_keys::range &r) { return r.first <= frame && frame <= r.last; });
}

void update_keys() { key[KEY_ESC] = esc_held_at(state.frame) ? 1 : 0; }

void advance(bool shown)
{
    state.frame++;
    run_due_timers();
    update_keys();
    if (state.on_frame)
        state.on_frame(screen, state.frame - 1, shown);
}

// Holding Esc down is pressing a key: a hold counts from its first frame.
bool key_pressed_yet()
{
    long now = state.frame;
    bool pressed =
        std::any_of(state.keys.presses.begin(), state.keys.presses.end(), [now](long f) { return f <= now; });
    bool esc_started = std::any_of(state.keys.esc_held.begin(), state.keys.esc_held.end(),
                                   [now](const offline_keys::range &r) { return r.first <= r.last && r.first <= now; });
    return pressed || esc_started;
}

// Each poll is one frame of virtual time: a wait on the keyboard must let the
// music move on.
bool poll_keys()
{
    advance(false);
    return key_pressed_yet();
}

// Installing a proc that is already installed changes its period, as the
// library does; the next call comes one new period after now.
int install_virtual_timer(void (*proc)(), int ms)
{
    if (!proc || ms <= 0)
        return -1;
    int64_t period = int64_t(ms) * state.rate;
    virtual_timer t{proc, period, now_units() + period};
    auto same = std::find_if(state.timers.begin(), state.timers.end(),
                             [proc](const virtual_timer &v) { return v.proc == proc; });
    if (same != state.timers.end())
        *same = t;
    else
        state.timers.push_back(t);
    return 0;
}

void remove_timers() { state.timers.clear(); }

void nothing() {}
bool no_window_needed() { return true; }

}  // namespace

const backend_ops offline_backend = {
    .name = "offline",
    .init = nothing,
    .open_display = no_window_needed,
    .present = [] { advance(true); },
    .vsync = [] { advance(false); },
    .close_display = nothing,
    .install_keyboard = update_keys,
    .remove_keyboard = nothing,
    .poll_keys = poll_keys,
    .install_int = install_virtual_timer,
    .remove_timers = remove_timers,
    .sound_output_driver = offline_output_driver,
    // Virtual time moves only at the polls themselves: nothing to wait for.
    .idle_wait = nothing,
    .idle_wake = nothing,
};

void gfx_use_offline(const offline_keys &keys, frame_hook on_frame)
{
    state = offline_state{keys, std::move(on_frame), frame_rate(), 0, {}};
    update_keys();
    use_backend(offline_backend);
}

long gfx_virtual_frame() { return state.frame; }

long offline_sample_frames(long frames) { return long(int64_t(frames) * MIX_RATE / state.rate); }
