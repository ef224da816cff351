// Library start and end, and the periodic timer, on the chosen backend.
#include "backends.h"
#include "gfx.h"
#include "offline.h"
#include "sdl_quiet.h"

int allegro_init()
{
    if (!gfx_offline())
        sdl_quiet();
    return 0;
}

int install_timer() { return 0; }

int install_int(void (*proc)(), int ms)
{
    return gfx_offline() ? offline_install_int(proc, ms) : timer_thread_install(proc, ms);
}

// Offline, virtual time moves only at the polls themselves: nothing to wait for.
void idle_wait()
{
    if (gfx_offline())
        return;
    live_wait_events(IDLE_WAIT_MS);
    live_pump_events();
}

void idle_wake()
{
    if (!gfx_offline())
        live_idle_wake();
}

// Stops the timer first, so that no proc runs once the display is gone.
void allegro_exit()
{
    if (gfx_offline())
        offline_remove_timers();
    else
        timer_thread_stop();
    remove_keyboard();
    display_close();
}
