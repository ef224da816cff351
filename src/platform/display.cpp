// The screen and the calls that show it, dispatched to the chosen backend.
#include "backends.h"
#include "gfx.h"
#include "offline.h"
#include "pixel_formats.h"
#include "screen_frames.h"

BITMAP *screen = nullptr;

namespace {
bool live_open = false;

void close_screen()
{
    if (live_open)
        live_display_close();
    live_open = false;
    destroy_bitmap(screen);
    screen = nullptr;
}
}  // namespace

// The screen takes the current colour depth. Live, the mode fails (non-zero)
// when no window can be opened, and then nothing stays open.
int set_gfx_mode(int /*card*/, int w, int h, int /*v_w*/, int /*v_h*/)
{
    close_screen();
    BITMAP *fresh = create_bitmap(w, h);
    if (!fresh)
        return -1;
    screen = fresh;
    if (!gfx_offline()) {
        live_open = live_display_open();
        if (!live_open) {
            close_screen();
            return -1;
        }
    }
    return 0;
}

void display_close() { close_screen(); }

void screen_frame_drawn()
{
    if (gfx_offline())
        offline_advance(true);
    else if (live_open)
        live_display_present();
}

void vsync()
{
    if (gfx_offline())
        offline_advance(false);
    else if (live_open)
        live_display_vsync();
}
