// The web backend in the places of the live one: the library's calls reach
// the canvas, the page's keys and the waits that yield to the browser.
#include "../backends.h"
#include "web.h"

bool live_display_open() { return web_open_display(); }
void live_display_present() { web_present(); }
void live_display_vsync() { web_vsync(); }
void live_display_redraw() { web_redraw(); }
void live_display_close() { web_close_display(); }

void live_keyboard_install() {}
void live_keyboard_remove() {}
void live_pump_events() { web_pump_events(); }
bool live_key_pressed_yet() { return web_poll_keys(); }

int timer_thread_install(void (*proc)(), int ms) { return web_install_int(proc, ms); }
void timer_thread_stop() { web_remove_timers(); }

// SDL on the page has only its own drivers to choose from, and nothing to
// silence.
void sdl_quiet() {}
