// Xlib's default error handler ends the process with exit() at the first
// protocol error, and a window destroyed by another client (xdotool
// windowclose, a crashing window manager) makes every later request on it one.
// The show treats that as the viewer closing the window: Esc held, farewell.
#include "live.h"

#include <X11/Xlib.h>

namespace {

int on_x_error(Display *, XErrorEvent *)
{
    live_request_quit();
    return 0;
}

}  // namespace

// Before SDL's video start: SDL's own handler calls the one it found, and SDL
// puts that one back when the video ends (the last requests on a lost window
// fail only then). Unused when SDL runs on another window system.
void live_x11_survive_window_loss() { XSetErrorHandler(on_x_error); }
