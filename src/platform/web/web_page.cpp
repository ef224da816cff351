// What the page may ask of the backend: the viewer's pause, keys from its own
// controls (a tap on the picture, the hurry control), the frame on display,
// and the gaps in the sound so far.
#include "web.h"

#include <emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_toggle_pause() { web_set_paused(!web_paused()); }

EMSCRIPTEN_KEEPALIVE int web_is_paused() { return web_paused(); }

// `scancode` is SDL's; a key pressed here is pressed for the show, as on the keyboard.
EMSCRIPTEN_KEEPALIVE void web_key(int scancode, int down) { web_viewer_key(scancode, down != 0); }

EMSCRIPTEN_KEEPALIVE long web_frame_on_display() { return web_frame() - 1; }

EMSCRIPTEN_KEEPALIVE double web_sound_gaps() { return web_sound_gap_seconds(); }
}
