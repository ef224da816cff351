#include "platform/os/window_system.h"

// SDL has one video driver here, and a window closed from outside is only an
// event to it.
const char *window_system_drivers_without_wayland() { return nullptr; }

void window_system_survive_window_loss(void (*)()) {}
