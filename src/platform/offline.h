// The offline backend: no window, no threads, no devices. A virtual clock
// advances one frame (1/N s at the frame rate N, frame_rate.h) at each frame
// shown on the screen, each vsync() and each keypressed() poll; timer procs
// run when virtual time reaches them. Choose it with gfx_use_offline() before
// allegro_init(); nothing else changes. The rate is read then, once.
//
// One advance, in this order:
//  1. the frame count gfx_virtual_frame() goes from f to f+1; virtual time is
//     then exactly (f+1)/N s;
//  2. every timer proc due by that time runs, on the calling thread, earliest
//     due time first (equal times: earlier installed first). A proc installed
//     with install_int(proc, ms) at virtual time t0 is due at t0 + ms,
//     t0 + 2 ms, ...: a 10-ms proc installed at time 0 runs at 10, 20, 30 ms,
//     so after f frames it has run exactly floor(100 f / N) times. Installing
//     a proc again changes its period; allegro_exit removes them all;
//  3. key[KEY_ESC] is set from the script for frame f+1;
//  4. the hook is called with the screen (null before set_gfx_mode), frame = f
//     (the 1/N s that just ended; the screen is what it showed) and `shown`.
// What takes a frame: blit, masked_blit, clear and clear_to_color into
// `screen` (shown = true), vsync() and keypressed() (shown = false). Nothing
// else takes time: drawing into other bitmaps, hline and putpixel into the
// screen, and reading key[] do not advance the clock.
// keypressed() advances first, then answers: true once any scripted press, or
// the first frame of any esc_held range, is at or before the current frame
// (holding Esc down presses a key, as on a real keyboard; it stays pressed).
// key[KEY_ESC] is non-zero while the current frame lies in one of the esc_held
// ranges (checked already at frame 0).
// The sound keeps step: frame f ends at sample frame
// offline_sample_frames(f + 1) = floor((f + 1) x MIX_RATE / N), and the
// offline mixer has mixed exactly that much by the end of the frame.
#pragma once

#include <functional>
#include <vector>

struct BITMAP;

struct offline_keys {
    struct range {
        long first, last;
    };                            // inclusive virtual frame numbers
    std::vector<long> presses;    // a key is pressed at each of these frames
    std::vector<range> esc_held;  // Esc held during each range (a press too)
};

// Called at every advance of the virtual clock with the screen as it stands;
// `shown` is true when the advance was caused by a frame drawn into the screen.
using frame_hook = std::function<void(const BITMAP *screen, long frame, bool shown)>;

// Chooses (or restarts) the offline backend: frame 0, no timers, the script.
void gfx_use_offline(const offline_keys &keys, frame_hook on_frame);
long gfx_virtual_frame();  // frames elapsed on the virtual clock
// Sample frames of sound (at MIX_RATE) in the first `frames` virtual frames.
long offline_sample_frames(long frames);
