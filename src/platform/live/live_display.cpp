// The live display: a full-screen window at the desktop resolution, the screen
// bitmap converted straight into a streaming texture each frame and drawn 4:3,
// letterboxed, with nearest-pixel scaling. Frames are paced by the frame clock
// at the frame rate, and handed to the display's refresh when it is a whole
// multiple of the rate.
#include "frame_clock.h"
#include "live.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/pixel_formats.h"

#include <SDL.h>

#include <cstring>

namespace {

struct live_window {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    frame_clock clock;
};

live_window *live = nullptr;

void destroy(live_window *lw)
{
    if (lw->texture)
        SDL_DestroyTexture(lw->texture);
    if (lw->renderer)
        SDL_DestroyRenderer(lw->renderer);
    if (lw->window)
        SDL_DestroyWindow(lw->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    delete lw;
}

// Drivers that open no window anybody can see count as no display at all.
bool driver_shows_windows()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// Draws the texture, which holds the last frame shown, into the window.
void render_texture()
{
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(live->renderer, &out_w, &out_h);
    view_rect v = letterbox_4_3(out_w, out_h);
    SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(live->renderer, 0, 0, 0, 255);
    SDL_RenderClear(live->renderer);
    SDL_RenderCopy(live->renderer, live->texture, nullptr, &dst);
    SDL_RenderPresent(live->renderer);
}

// The one conversion of a frame: the screen, at its depth, into the texture.
void draw_screen()
{
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(live->texture, nullptr, &pixels, &pitch) == 0) {
        bitmap_rows_to_rgb32(screen, static_cast<unsigned char *>(pixels), pitch);
        SDL_UnlockTexture(live->texture);
    }
    render_texture();
}

}  // namespace

bool live_display_open()
{
    sdl_quiet();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    auto *lw = new live_window;
    // The window is made desktop-sized as well: without a window manager the
    // full-screen request alone leaves it 1x1.
    SDL_DisplayMode desktop{};
    if (driver_shows_windows() && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        lw->window =
            SDL_CreateWindow("plonkavia", SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                             desktop.w, desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    int64_t lead = vsync_lead_ns(desktop.refresh_rate, frame_rate());
    if (lw->window)
        lw->renderer = SDL_CreateRenderer(lw->window, -1, lead > 0 ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (lw->renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        lw->texture =
            SDL_CreateTexture(lw->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen->w, screen->h);
    }
    if (!lw->texture) {
        destroy(lw);
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    lw->clock = wall_frame_clock(frame_rate());
    lw->clock.lead_ns = lead;
    live = lw;
    draw_screen();
    return true;
}

void live_display_present()
{
    if (!live)
        return;
    live_pump_events();
    frame_clock_wait_frame(live->clock);
    draw_screen();
    frame_clock_presented(live->clock);
    live_pump_events();
}

// The window lost its contents (exposed, resized): show the last frame again.
void live_display_redraw()
{
    if (live)
        render_texture();
}

void live_display_vsync()
{
    if (!live)
        return;
    live_pump_events();
    frame_clock_wait_tick(live->clock);
    live_pump_events();
}

void live_display_close()
{
    if (!live)
        return;
    destroy(live);
    live = nullptr;
}
