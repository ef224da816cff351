// The song position for the page: position and row, as the scenes read them.
#include "core/music.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int web_song_position() { return mp_sngpos; }
extern "C" EMSCRIPTEN_KEEPALIVE int web_song_row() { return mp_patpos; }
