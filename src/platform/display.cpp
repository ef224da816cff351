// The screen bitmap; showing it is the backend's.
#include "backend.h"
#include "gfx.h"

BITMAP *screen = nullptr;

namespace {
void close_screen()
{
    backend().close_display();
    destroy_bitmap(screen);
    screen = nullptr;
}
}  // namespace

// The screen takes the current colour depth. The mode fails (non-zero) when
// the backend has no display to open, and then nothing stays open.
int set_gfx_mode(int /*card*/, int w, int h, int /*v_w*/, int /*v_h*/)
{
    close_screen();
    BITMAP *fresh = create_bitmap(w, h);
    if (!fresh)
        return -1;
    screen = fresh;
    if (!backend().open_display()) {
        close_screen();
        return -1;
    }
    return 0;
}

void display_close() { close_screen(); }

void vsync() { backend().vsync(); }

void show_screen() { backend().present(); }
