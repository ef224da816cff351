/*
 * Discards SDL's log output and leaves signals to the program; the hint must be set before SDL
 * starts.
 */
#include "sdl_quiet.h"

#include <SDL.h>

namespace {
void discard_log(void *, int, SDL_LogPriority, const char *) {}
}

void sdl_quiet() {
    SDL_LogSetOutputFunction(discard_log, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}
