// The offline backend: no window, no threads, no devices. A virtual clock
// advances one frame (1/70 s) at each frame shown on the screen, each vsync()
// and each keypressed() poll; timer procs run when virtual time reaches them.
// Choose it with gfx_use_offline() before allegro_init(); nothing else changes.
#pragma once

#include <functional>
#include <vector>

struct BITMAP;

constexpr int FRAME_RATE = 70;          // frames per second of a 320x200 mode

struct offline_keys {
    struct range { long first, last; };   // inclusive virtual frame numbers
    std::vector<long> presses;             // a key is pressed at each of these frames
    std::vector<range> esc_held;           // Esc held during each range
};

// Called at every advance of the virtual clock with the screen as it stands;
// `shown` is true when the advance was caused by a frame drawn into the screen.
using frame_hook = std::function<void(const BITMAP *screen, long frame, bool shown)>;

void gfx_use_offline(const offline_keys &keys, frame_hook on_frame);
bool gfx_offline();
long gfx_virtual_frame();               // frames elapsed on the virtual clock
