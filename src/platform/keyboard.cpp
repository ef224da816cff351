// The library's keyboard calls. key[] is written by the backend that runs:
// the live event pump or the offline key script.
#include "backend.h"
#include "gfx.h"
#include "os/console.h"

#include <algorithm>
#include <iterator>

volatile char key[KEY_MAX];

namespace {
bool installed = false;
}

int install_keyboard()
{
    if (installed)
        return 0;
    installed = true;
    backend().install_keyboard();
    return 0;
}

void remove_keyboard()
{
    if (!installed)
        return;
    installed = false;
    backend().remove_keyboard();
    std::fill(std::begin(key), std::end(key), 0);
}

int keypressed() { return backend().poll_keys(); }

int console_kbhit() { return !installed && console_input_waiting(); }
