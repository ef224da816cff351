// Library start and end, the periodic timer, and the one choice of backend.
#include "backend.h"
#include "gfx.h"

namespace {
const backend_ops *chosen = &default_backend;
}  // namespace

const backend_ops &backend() { return *chosen; }

void use_backend(const backend_ops &ops) { chosen = &ops; }

int allegro_init()
{
    backend().init();
    return 0;
}

int install_timer() { return 0; }

int install_int(void (*proc)(), int ms) { return backend().install_int(proc, ms); }

void idle_wait() { backend().idle_wait(); }

void idle_wake() { backend().idle_wake(); }

// Stops the timer first, so that no proc runs once the display is gone.
void allegro_exit()
{
    backend().remove_timers();
    remove_keyboard();
    display_close();
}
