// The live backend's table: SDL2 video, input and audio, and a timer thread.
#include "live.h"
#include "platform/backend.h"
#include "platform/sound_drivers.h"

namespace {
bool poll_keys()
{
    live_pump_events();
    return live_key_pressed_yet();
}
}  // namespace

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
};
