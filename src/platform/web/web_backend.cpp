// The web backend's table: the page's canvas, keys and sound through SDL, and
// waits that give the browser its turn (web.h).
#include "platform/backend.h"
#include "web.h"

namespace {
// The page's keys reach SDL whether or not the show has asked for them.
void keyboard_is_the_pages() {}
// Every poll between idle waits takes a frame already, and yields then.
void nothing_to_wait_for() {}
}  // namespace

const backend_ops default_backend = {
    .name = "web",
    .init = web_clock_start,
    .open_display = web_open_display,
    .present = web_present,
    .vsync = web_vsync,
    .close_display = web_close_display,
    .install_keyboard = keyboard_is_the_pages,
    .remove_keyboard = keyboard_is_the_pages,
    .poll_keys = web_poll_keys,
    .install_int = web_install_int,
    .remove_timers = web_remove_timers,
    .sound_output_driver = web_sound_driver,
    .idle_wait = nothing_to_wait_for,
    .idle_wake = nothing_to_wait_for,
};
