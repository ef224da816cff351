// What the live window needs to know of the system's window system.
#pragma once

// The video drivers to try when no Wayland session can be reached, for SDL's
// hint; nullptr when SDL's own choice is right.
const char *window_system_drivers_without_wayland();

// Keeps the program alive when its window is destroyed from outside (X11
// ends a program on such an error unless told otherwise): `on_loss` is
// called instead, and the show treats that as the viewer closing the window.
void window_system_survive_window_loss(void (*on_loss)());
