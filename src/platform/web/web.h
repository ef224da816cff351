// The web backend's parts: the show on the browser's main thread, built with
// emscripten's Asyncify. Its clock counts frames as the offline virtual clock
// does (one at each frame shown, vsync and key poll), and each frame waits for
// its time on the browser's clock, handing the thread back to the browser
// (emscripten_sleep) meanwhile; the timer procs run as frames pass, so the
// music is mixed frame by frame exactly as offline and the show's blocking
// loops run unchanged.
#pragma once

#include <cstdint>

struct MDRIVER;

// The clock. Frames are paced at the show's rate (frame_rate.h) from
// web_clock_start (allegro_init) or the last web_pace_from_now (the canvas
// opening); a frame that comes late is made up by the next ones, unless the
// show fell too far behind to catch up, when the pace starts again from now.
void web_clock_start();
void web_pace_from_now();
// What the page shows of the frame that has just ended.
enum class frame_view {
    unseen,   // before the moment the show starts at
    first,    // the moment itself: the first frame shown and heard
    playing,  // every frame after it
};
// Waits for the next frame's time (before the moment, only gives the browser
// its turn now and then); then one frame passes.
frame_view web_advance();
long web_frame();     // frames passed since web_clock_start
double web_now_ms();  // browser time less the time spent paused
int web_install_int(void (*proc)(), int ms);
void web_remove_timers();

// The moment the show starts at (src/web/moment_link.cpp): the show runs from
// its start as always, and the frames before the moment pass unseen, unheard
// and as fast as they can be computed.
bool web_seeking();                   // the moment has not come yet
bool web_moment_arrives(long frame);  // tests `frame`, which has just ended; true once

// Pausing stops the clock (so the frames and the music) and the sound
// together; the waits hold until the pause ends.
void web_set_paused(bool paused);
bool web_paused();

// The canvas: the screen drawn by SDL's software renderer into the page's 2D
// canvas; the page scales it to 4:3.
bool web_open_display();
void web_present();
void web_vsync();
void web_redraw();
void web_close_display();

// Input: SDL's key events of the page into key[]; a key poll takes a frame.
void web_pump_events();
void web_pass_frame();  // a frame that draws nothing new (a vsync, a key poll)
bool web_poll_keys();
void web_viewer_key(int scancode, bool down);  // SDL scancode, from SDL or the page's controls

// Sound: the frames' music queued to SDL's audio device.
MDRIVER *web_sound_driver();
void web_sound_pause(bool paused);
void web_sound_begin();          // the moment has come: from now on the mix is heard
double web_sound_gap_seconds();  // silence heard for want of sound so far
