// The virtual clock: frames counted, timer procs run as their time comes
// (virtual_timers.h).
#include "platform/offline.h"
#include "platform/backend.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/sound.h"
#include "platform/sound_drivers.h"
#include "platform/virtual_timers.h"

#include <algorithm>
#include <cstdint>

namespace {

struct offline_state {
    offline_keys keys;
    frame_hook on_frame;
    int rate = DEFAULT_FRAME_RATE;  // frames per second, read at the choice
    long frame = 0;
    virtual_timers timers{rate};
};

offline_state state;

bool esc_held_at(long frame)
{
    return std::any_of(state.keys.esc_held.begin(), state.keys.esc_held.end(),
                       [frame](const offline_keys::range &r) { return r.first <= frame && frame <= r.last; });
}

void update_keys() { key[KEY_ESC] = esc_held_at(state.frame) ? 1 : 0; }

void advance(bool shown)
{
    state.frame++;
    state.timers.run_due(state.frame);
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
int install_virtual_timer(void (*proc)(), int ms) { return state.timers.install(proc, ms, state.frame); }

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
    state = offline_state{keys, std::move(on_frame), frame_rate(), 0, virtual_timers(frame_rate())};
    update_keys();
    use_backend(offline_backend);
}

long gfx_virtual_frame() { return state.frame; }

long offline_sample_frames(long frames) { return sample_frames_at(frames, state.rate); }
