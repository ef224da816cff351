// What the live backend's files share (SDL2 underneath; this header itself
// needs no SDL, so tests can reach the pure parts): the display, the input,
// the timer thread, and the small pure helpers they use.
#pragma once

#include <cstdint>

// SDL set up to stay silent and leave signals to us: a show that cannot open
// a display must print nothing but its own messages.
void sdl_quiet();

// Display: a window or the full screen showing `screen`. Present and vsync
// do nothing while no window is open.
bool live_display_open();
void live_display_present();
void live_display_vsync();
void live_display_redraw();  // the last frame again, for an exposed window
void live_display_toggle_fullscreen();
void live_display_resumed();   // after a pause: frames go on from now
void live_display_hide();      // the show ends: no window, and no frame waits any more
bool live_display_software();  // the window is drawn on the software path
void live_display_close();

// Input: events pumped on the main thread; quit requests (window close or
// destroyed, SIGINT, SIGTERM, SIGHUP) hide the window, silence the sound and
// turn into Esc held and a key pressed.
// The viewer's own keys (full screen, pause) are handled here and never reach
// key[]. A pause holds the caller inside the pump until the viewer resumes.
void live_keyboard_install();
void live_keyboard_remove();
void live_pump_events();
void live_request_quit();
bool live_key_pressed_yet();
// Sleeps until an event arrives, live_idle_wake() is called (from any thread)
// or `ms` pass, and handles the events; a pause or quit they ask for waits for
// the next live_pump_events().
void live_wait_events(int ms);
void live_idle_wake();

// Window system: an X error (the window destroyed from outside) is a quit
// request, where Xlib's own handler would end the process.
void live_x11_survive_window_loss();

// The calling thread runs ahead of the machine's ordinary work where the
// system allows it (real-time round robin, else a lower nice value); false
// when neither is allowed. The one POSIX-specific part of the timer.
bool raise_thread_priority();

// Timer: a thread that calls each installed proc at its period, at a raised
// priority where allowed (it mixes the sound).
int timer_thread_install(void (*proc)(), int ms);
void timer_thread_pause(bool pause);  // no proc runs while paused
void timer_thread_stop();

// Sound: the output device held while the viewer pauses the show; what it
// has not played yet is kept, so the sound goes on where it stopped.
void sound_pause(bool pause);

// Where the 320x200 picture goes in a window: the largest centred rectangle
// of 4:3 aspect (a 320x200 mode filled a 4:3 monitor), black bars elsewhere.
struct view_rect {
    int x, y, w, h;
};
view_rect letterbox_4_3(int out_w, int out_h);
// A frame (0x00RRGGBB, frame_w x frame_h) stretched into a 32-bit image of
// out_w x out_h (rows pitch_px pixels apart) as letterbox_4_3 places it, and
// the bars around it made black if `bars` (else left as they are).
void stretch_4_3(const uint32_t *frame, int frame_w, int frame_h, uint32_t *out, int pitch_px, int out_w, int out_h,
                 bool bars);
// The window's size when it is not full screen: 4:3, the largest whole
// multiple of 320x240 within 80 % of the desktop (320x240 at least).
view_rect windowed_size(int desktop_w, int desktop_h);

// SDL scancodes (USB usage codes) to the PC set-1 scancodes that key[] is
// indexed by. Extended keys take the code that follows their 0xE0 prefix.
int set1_scancode(int sdl_scancode);  // 0 when the key has no set-1 code
bool set1_is_modifier(int set1);      // shifts, controls, alts, locks, logo keys
// key[] after an SDL key went down or up; true for the press of a key that is
// not a modifier (what keypressed() waits for).
bool set1_key_event(int sdl_scancode, bool down);

// The show's SDL audio output (MIX_RATE, unsigned 8-bit stereo): the device
// id, 0 when none opens. With no drain callback, sound is queued to it.
unsigned sdl_open_output(void (*drain)(void *, unsigned char *, int), int device_frames);
void sdl_close_output(unsigned device);
