// Xlib's default error handler ends the process with exit() at the first
// protocol error, and a window destroyed by another client (xdotool
// windowclose, a crashing window manager) makes every later request on it one.
#include "platform/os/window_system.h"

#include <X11/Xlib.h>

namespace {

void (*window_lost)() = nullptr;

int on_x_error(Display *, XErrorEvent *)
{
    window_lost();
    return 0;
}

}  // namespace

const char *window_system_drivers_without_wayland() { return "x11,kmsdrm"; }

// Before SDL's video start: SDL's own handler calls the one it found, and SDL
// puts that one back when the video ends (the last requests on a lost window
// fail only then). Unused when SDL runs on another window system.
void window_system_survive_window_loss(void (*on_loss)())
{
    window_lost = on_loss;
    XSetErrorHandler(on_x_error);
}
