// The web backend's parts: the show on the browser's main thread, built with
// emscripten's Asyncify. Every wait hands the thread back to the browser
// (emscripten_sleep) and runs the timer procs that fall due meanwhile, so the
// music is mixed, the sound played and the events taken in while the show's
// blocking loops run unchanged.
#pragma once

#include <cstdint>

// The clock: browser time less the time spent paused. The frame clock runs on
// it at the show's rate (frame_rate.h), from allegro_init and again from the
// opening of the canvas.
void web_clock_start();
void web_wait_frame();  // the next frame's tick (a late frame goes at once)
void web_wait_tick();   // the next tick of the grid (vsync, key polls)
long web_tick();        // frame periods from web_clock_start to the last wait
int web_install_int(void (*proc)(), int ms);
void web_remove_timers();

// Pausing stops the clock, the timer procs (so the music) and the sound
// together; the waits hold until the pause ends.
void web_set_paused(bool paused);
bool web_paused();

// The canvas: the screen as 0x00RRGGBB pixels in the window's surface, put
// into a 2D canvas by SDL; the page scales it to 4:3.
bool web_open_display();
void web_present();
void web_vsync();
void web_redraw();
void web_close_display();

// Input: SDL's key events of the page into key[]; keypressed() waits one tick.
void web_pump_events();
bool web_poll_keys();
