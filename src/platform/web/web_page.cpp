// What the page may ask of the backend: the viewer's pause, and the gaps in
// the sound so far.
#include "web.h"

#include <emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_toggle_pause() { web_set_paused(!web_paused()); }

EMSCRIPTEN_KEEPALIVE int web_is_paused() { return web_paused(); }

EMSCRIPTEN_KEEPALIVE double web_sound_gaps() { return web_sound_gap_seconds(); }
}
