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

// Live display: a window or the full screen showing `screen`.
bool live_display_open();
void live_display_present();
void live_display_vsync();
void live_display_redraw();  // the last frame again, for an exposed window
void live_display_toggle_fullscreen();
void live_display_resumed();  // after a pause: frames go on from now
void live_display_close();

// Live input: events pumped on the main thread; quit requests (window close
// or destroyed, SIGINT, SIGTERM, SIGHUP) turn into Esc held and a key pressed.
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

// Live window system: an X error (the window destroyed from outside) is a
// quit request, where Xlib's own handler would end the process.
void live_x11_survive_window_loss();

// Live timer: a thread that calls each installed proc at its period.
int timer_thread_install(void (*proc)(), int ms);
void timer_thread_pause(bool pause);  // no proc runs while paused
void timer_thread_stop();
