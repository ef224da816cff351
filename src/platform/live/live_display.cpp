// The live display: a full-screen window at the desktop resolution, or a
// resizable window (the viewer switches at any time), the screen bitmap
// converted straight into a streaming texture each frame and drawn 4:3,
// letterboxed, with nearest-pixel scaling. Frames are paced by the frame clock
// at the frame rate, and handed to the display's refresh when it is a whole
// multiple of the rate; the clock's sleeps go on handling input, so a key or an
// exposed window waits for no frame.
#include "frame_clock.h"
#include "live.h"
#include "platform/backend.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/os/window_system.h"
#include "platform/pixel_formats.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

struct live_window {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    frame_clock clock;
    SDL_DisplayMode desktop{};
    bool full_screen = true;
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

// The frame clock's sleep: input is handled while it lasts (what it asks for,
// a pause or the end, waits for the next pump); the last part of a
// millisecond is slept exactly.
void sleep_handling_input(int64_t due_ns)
{
    constexpr int64_t NS_PER_MS = 1000000;
    for (int64_t left = due_ns - live->clock.now_ns(); left >= NS_PER_MS; left = due_ns - live->clock.now_ns())
        live_wait_events(int(left / NS_PER_MS));
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due_ns)));
}

// The cursor is hidden over the full screen only.
void show_mode(live_window *lw) { SDL_ShowCursor(lw->full_screen ? SDL_DISABLE : SDL_ENABLE); }

// Without a window manager a full-screen request alone changes no size:
// each mode sets its size itself.
void enter_full_screen(live_window *lw)
{
    SDL_SetWindowSize(lw->window, lw->desktop.w, lw->desktop.h);
    SDL_SetWindowFullscreen(lw->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void enter_window(live_window *lw)
{
    view_rect size = windowed_size(lw->desktop.w, lw->desktop.h);
    SDL_SetWindowFullscreen(lw->window, 0);
    SDL_SetWindowSize(lw->window, size.w, size.h);
    SDL_SetWindowPosition(lw->window, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0));
}

SDL_Window *create_window(live_window *lw)
{
    view_rect size = windowed_size(lw->desktop.w, lw->desktop.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (lw->full_screen) {
        // Desktop-sized as well: without a window manager the full-screen
        // request alone leaves it 1x1.
        size = {0, 0, lw->desktop.w, lw->desktop.h};
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return SDL_CreateWindow("plonkavia", SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0), size.w,
                            size.h, flags);
}

void set_icon(SDL_Window *window)
{
    const window_request &asked = requested_window();
    if (asked.icon.empty())
        return;
    // SDL copies the pixels it reads here and never writes them.
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(asked.icon.data()), asked.icon_w,
                                                           asked.icon_h, 32, asked.icon_w * 4, SDL_PIXELFORMAT_RGB888);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool live_display_open()
{
    sdl_quiet();
    window_system_survive_window_loss(live_request_quit);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    auto *lw = new live_window;
    lw->full_screen = !requested_window().windowed;
    if (driver_shows_windows() && SDL_GetDesktopDisplayMode(0, &lw->desktop) == 0)
        lw->window = create_window(lw);
    int64_t lead = vsync_lead_ns(lw->desktop.refresh_rate, frame_rate());
    if (lw->window) {
        set_icon(lw->window);
        lw->renderer = SDL_CreateRenderer(lw->window, -1, lead > 0 ? SDL_RENDERER_PRESENTVSYNC : 0);
    }
    if (lw->renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        lw->texture =
            SDL_CreateTexture(lw->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen->w, screen->h);
    }
    if (!lw->texture) {
        destroy(lw);
        return false;
    }
    show_mode(lw);
    lw->clock = wall_frame_clock(frame_rate());
    lw->clock.lead_ns = lead;
    lw->clock.sleep_until_ns = sleep_handling_input;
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

void live_display_toggle_fullscreen()
{
    if (!live)
        return;
    live->full_screen = !live->full_screen;
    if (live->full_screen)
        enter_full_screen(live);
    else
        enter_window(live);
    show_mode(live);
    render_texture();
}

// The next frame waits one whole period from the resume: no catch-up.
void live_display_resumed()
{
    if (live)
        frame_clock_restart(live->clock);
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
