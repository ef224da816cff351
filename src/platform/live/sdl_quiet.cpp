#include "live.h"

#include <SDL.h>

#include <cstdlib>

namespace {
void discard_log(void *, int, SDL_LogPriority, const char *) {}
}  // namespace

void sdl_quiet()
{
    SDL_LogSetOutputFunction(discard_log, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // libwayland complains on stderr when it has no runtime directory, and
    // without one there is no Wayland session to reach: leave Wayland out.
    // (SDL_VIDEODRIVER in the environment still decides when it is set.)
    if (!std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}
