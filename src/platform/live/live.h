// What the live backend's files share (SDL2 underneath; this header itself
// needs no SDL, so tests can reach the pure parts): the display, the input,
// the timer thread, and the small pure helpers they use.
#pragma once

// SDL set up to stay silent and leave signals to us: a show that cannot open
// a display must print nothing but its own messages.
void sdl_quiet();

// Display: a full-screen window showing `screen`. Present and vsync do
// nothing while no window is open.
bool live_display_open();
void live_display_present();
void live_display_vsync();
void live_display_redraw();  // the last frame again, for an exposed window
void live_display_close();

// Input: events pumped on the main thread; quit requests (window close,
// SIGINT, SIGTERM) turn into Esc held and a key pressed.
void live_keyboard_install();
void live_keyboard_remove();
void live_pump_events();
bool live_key_pressed_yet();

// Timer: a thread that calls each installed proc at its period.
int timer_thread_install(void (*proc)(), int ms);
void timer_thread_stop();

// Where the 320x200 picture goes in a window: the largest centred rectangle
// of 4:3 aspect (a 320x200 mode filled a 4:3 monitor), black bars elsewhere.
struct view_rect {
    int x, y, w, h;
};
view_rect letterbox_4_3(int out_w, int out_h);

// SDL scancodes (USB usage codes) to the PC set-1 scancodes that key[] is
// indexed by. Extended keys take the code that follows their 0xE0 prefix.
int set1_scancode(int sdl_scancode);  // 0 when the key has no set-1 code
bool set1_is_modifier(int set1);      // shifts, controls, alts, locks, logo keys
