// What the library's calls dispatch to: the offline backend (offline.cpp) or
// the live one (live_display.cpp, live_events.cpp, timer_thread.cpp).
#pragma once

// Offline: every call that takes time advances the virtual clock by one frame.
void offline_advance(bool shown);
int offline_install_int(void (*proc)(), int ms);
bool offline_key_pressed_yet();
void offline_update_keys();
void offline_remove_timers();

// Destroys the screen and closes the window (allegro_exit).
void display_close();

// Live display: a full-screen window showing `screen`.
bool live_display_open();
void live_display_present();
void live_display_vsync();
void live_display_redraw();  // the last frame again, for an exposed window
void live_display_close();

// Live input: events pumped on the main thread; quit requests (window close,
// SIGINT, SIGTERM) turn into Esc held and a key pressed.
void live_keyboard_install();
void live_keyboard_remove();
void live_pump_events();
bool live_key_pressed_yet();

// Live timer: a thread that calls each installed proc at its period.
int timer_thread_install(void (*proc)(), int ms);
void timer_thread_stop();
