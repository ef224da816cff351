// The one table of what a backend provides. The library's calls (gfx.h,
// sound.h) do their common part (the screen bitmap, key[], clipping, the
// drivers' mixer) and hand the rest to backend(): nothing else asks which
// backend runs. A program runs on default_backend (the live one, live/, in the
// native build; a browser build compiles web/ instead of live/ and defines
// default_backend there) unless gfx_use_offline() chooses offline_backend
// (offline/) before allegro_init(); the choice then holds for the run.
// For whoever writes or changes a backend:
// - fill in every entry (none may be null); choose a new table with
//   use_backend() before allegro_init();
// - present, vsync and poll_keys are the calls that take time: present paces
//   itself to the frame rate (frame_rate(), read once when the display opens)
//   and shows `screen`, which is complete when present is called; vsync waits
//   one frame period; poll_keys takes in input, then answers;
// - open_display is called with `screen` already created at its final size
//   and depth; close_display may be called with nothing open;
// - the backend writes key[] (set-1 scancodes, 1 = Esc) and keeps it current
//   at least on every call that takes time;
// - timer procs run "in interrupt context": the music's update runs in them.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx.h"

struct MDRIVER;

struct backend_ops {
    const char *name;
    void (*init)();           // allegro_init: before anything else
    bool (*open_display)();   // set_gfx_mode: false when there is no display
    void (*present)();        // `screen` holds a new frame: show it, paced
    void (*vsync)();          // wait one frame period, showing nothing new
    void (*close_display)();  // nothing open is fine; `screen` is freed after
    void (*install_keyboard)();
    void (*remove_keyboard)();
    bool (*poll_keys)();                         // keypressed(): take in input; a key was pressed yet
    int (*install_int)(void (*proc)(), int ms);  // 0 = ok; again = new period
    void (*remove_timers)();                     // no proc runs after it returns
    MDRIVER *(*sound_output_driver)();           // the real output (not silence)
    void (*idle_wait)();                         // idle_wait() in gfx.h: sleep until something changed
    void (*idle_wake)();                         // from a timer proc: end the sleep of idle_wait
};

extern const backend_ops default_backend;
extern const backend_ops offline_backend;

// The backend in use.
const backend_ops &backend();
void use_backend(const backend_ops &ops);

// The window the program asked for (gfx.h: set_window_icon, set_gfx_windowed),
// for the backend that opens one.
struct window_request {
    std::vector<uint32_t> icon;  // 0x00RRGGBB, icon_w x icon_h; empty: none
    int icon_w = 0, icon_h = 0;
    bool windowed = false;  // a window rather than the full screen
    gfx_renderer renderer = gfx_renderer::automatic;
    void (*present_hook)(int64_t presented_ns) = nullptr;
};
const window_request &requested_window();

// Frees the screen after closing the backend's display (allegro_exit).
void display_close();
