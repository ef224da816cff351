// The library's keyboard calls. key[] is written by the backend that runs:
// the live event pump or the offline key script.
#include "backends.h"
#include "gfx.h"
#include "offline.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

volatile char key[KEY_MAX];

namespace {
bool installed = false;
}

int install_keyboard()
{
    if (installed)
        return 0;
    installed = true;
    if (gfx_offline())
        offline_update_keys();
    else
        live_keyboard_install();
    return 0;
}

void remove_keyboard()
{
    if (!installed)
        return;
    installed = false;
    if (!gfx_offline())
        live_keyboard_remove();
    std::fill(std::begin(key), std::end(key), 0);
}

// Offline, each poll is one frame of virtual time (a wait on the keyboard
// must let the music move on).
int keypressed()
{
    if (gfx_offline()) {
        offline_advance(false);
        return offline_key_pressed_yet();
    }
    live_pump_events();
    return live_key_pressed_yet();
}

int console_kbhit()
{
    if (installed || !isatty(STDIN_FILENO))
        return 0;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}
