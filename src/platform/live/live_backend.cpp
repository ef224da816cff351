// The live backend's table: SDL2 video, input and audio, and a timer thread;
// and SDL's set-up, shared by the display, the input and the library's start.
#include "live.h"
#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/os/window_system.h"
#include "platform/sound_drivers.h"

#include <SDL.h>

#include <cstdlib>

namespace {
void discard_log(void *, int, SDL_LogPriority, const char *) {}

bool poll_keys()
{
    live_pump_events();
    return live_key_pressed_yet();
}

void wait_idle()
{
    live_wait_events(IDLE_WAIT_MS);
    live_pump_events();
}
}  // namespace

void sdl_quiet()
{
    SDL_LogSetOutputFunction(discard_log, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // libwayland complains on stderr when it has no runtime directory, and
    // without one there is no Wayland session to reach: leave Wayland out.
    // (SDL_VIDEODRIVER in the environment still decides when it is set.)
    const char *drivers = window_system_drivers_without_wayland();
    if (drivers && !std::getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
}

const backend_ops default_backend = {
    .name = "live",
    .init = sdl_quiet,
    .open_display = live_display_open,
    .present = live_display_present,
    .vsync = live_display_vsync,
    .close_display = live_display_close,
    .install_keyboard = live_keyboard_install,
    .remove_keyboard = live_keyboard_remove,
    .poll_keys = poll_keys,
    .install_int = timer_thread_install,
    .remove_timers = timer_thread_stop,
    .sound_output_driver = sdl_output_driver,
    .idle_wait = wait_idle,
    .idle_wake = live_idle_wake,
};
