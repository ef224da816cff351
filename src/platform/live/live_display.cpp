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
#include "platform/pixel_formats.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct live_window {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;  // none on the software path
    SDL_Texture *texture = nullptr;
    std::vector<uint32_t> frame;  // the software path: the last frame, 0x00RRGGBB
    view_rect drawn_window{};     // the software path: the window surface whose bars are drawn
    frame_clock clock;
    SDL_DisplayMode desktop{};
    bool full_screen = true;
    bool hidden = false;  // the show is ending: no more frames shown or waited for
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

// The software path: the last frame stretched into the window's own surface
// (the window system's shared-memory image), then shown; only the picture's
// rectangle is sent unless the whole window needs drawing.
void render_on_surface(bool whole_window)
{
    SDL_Surface *surface = SDL_GetWindowSurface(live->window);
    if (!surface || SDL_LockSurface(surface) != 0)
        return;
    // A new surface (the window resized) has no bars yet.
    view_rect window{0, 0, surface->w, surface->h};
    if (window.w != live->drawn_window.w || window.h != live->drawn_window.h)
        whole_window = true;
    live->drawn_window = window;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        stretch_4_3(live->frame.data(), screen->w, screen->h, static_cast<uint32_t *>(surface->pixels),
                    surface->pitch / 4, surface->w, surface->h, whole_window);
        SDL_UnlockSurface(surface);
    } else {  // a window system of another pixel format: SDL converts
        SDL_UnlockSurface(surface);
        SDL_Surface *frame = SDL_CreateRGBSurfaceWithFormatFrom(live->frame.data(), screen->w, screen->h, 32,
                                                                screen->w * 4, SDL_PIXELFORMAT_RGB888);
        view_rect v = letterbox_4_3(surface->w, surface->h);
        SDL_Rect dst{v.x, v.y, v.w, v.h};
        SDL_FillRect(surface, nullptr, 0);
        SDL_BlitScaled(frame, nullptr, surface, &dst);
        SDL_FreeSurface(frame);
        whole_window = true;
    }
    view_rect v = letterbox_4_3(surface->w, surface->h);
    SDL_Rect picture{v.x, v.y, v.w, v.h};
    if (whole_window)
        SDL_UpdateWindowSurface(live->window);
    else
        SDL_UpdateWindowSurfaceRects(live->window, &picture, 1);
}

// Draws the last frame shown into the window.
void render_frame(bool whole_window = true)
{
    if (!live->renderer) {
        render_on_surface(whole_window);
        return;
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(live->renderer, &out_w, &out_h);
    view_rect v = letterbox_4_3(out_w, out_h);
    SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(live->renderer, 0, 0, 0, 255);
    SDL_RenderClear(live->renderer);
    SDL_RenderCopy(live->renderer, live->texture, nullptr, &dst);
    SDL_RenderPresent(live->renderer);
}

// The one conversion of a frame: the screen, at its depth, into the texture
// (or the software path's frame).
void draw_screen()
{
    if (!live->renderer) {
        bitmap_rows_to_rgb32(screen, reinterpret_cast<unsigned char *>(live->frame.data()), screen->w * 4);
        render_frame(false);
        return;
    }
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(live->texture, nullptr, &pixels, &pitch) == 0) {
        bitmap_rows_to_rgb32(screen, static_cast<unsigned char *>(pixels), pitch);
        SDL_UnlockTexture(live->texture);
    }
    render_frame();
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

// OpenGL drawn by the processor: Mesa's software rasterisers.
bool software_gl(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using get_string = const unsigned char *(*)(unsigned);
    constexpr unsigned GL_RENDERER = 0x1F01;
    auto gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const char *name = gl_get_string ? reinterpret_cast<const char *>(gl_get_string(GL_RENDERER)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast"));
}

// The software path: the window's own surface, which SDL makes the window
// system's shared-memory image (not a texture of a GL renderer, as it would by
// default). True when it is ready.
bool software_surface(live_window *lw)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    lw->frame.assign(size_t(screen->w) * size_t(screen->h), 0);
    return SDL_GetWindowSurface(lw->window) != nullptr;
}

// The renderer asked for; by default the accelerated one unless its OpenGL is
// drawn by the processor anyway, where the software path costs far less for
// the very same frames (which never wait for the refresh). Null with the
// software path chosen.
SDL_Renderer *create_renderer(SDL_Window *window, bool vsync)
{
    gfx_renderer asked = requested_window().renderer;
    if (asked == gfx_renderer::software)
        return nullptr;
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer && asked == gfx_renderer::automatic && software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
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
    live_x11_survive_window_loss();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    auto *lw = new live_window;
    lw->full_screen = !requested_window().windowed;
    if (driver_shows_windows() && SDL_GetDesktopDisplayMode(0, &lw->desktop) == 0)
        lw->window = create_window(lw);
    int64_t lead = vsync_lead_ns(lw->desktop.refresh_rate, frame_rate());
    if (lw->window) {
        set_icon(lw->window);
        lw->renderer = create_renderer(lw->window, lead > 0);
    }
    bool ready = false;
    if (lw->renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        lw->texture =
            SDL_CreateTexture(lw->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen->w, screen->h);
        ready = lw->texture != nullptr;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(lw->renderer, &info) == 0 && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
            lead = 0;  // this renderer does not wait for the refresh: the frame clock alone paces
    } else if (lw->window) {
        ready = software_surface(lw);
        lead = 0;
    }
    if (!ready) {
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
    if (!live || live->hidden)
        return;
    live_pump_events();
    frame_clock_wait_frame(live->clock);
    draw_screen();
    frame_clock_presented(live->clock);
    if (requested_window().present_hook)
        requested_window().present_hook(live->clock.now_ns());
    live_pump_events();
}

// The window lost its contents (exposed, resized): show the last frame again.
void live_display_redraw()
{
    if (live)
        render_frame();
}

// The pointer stays where it was on the desktop: the window system moves it
// with the window, or to its centre, when the window changes size and place.
void live_display_toggle_fullscreen()
{
    if (!live)
        return;
    int pointer_x = 0, pointer_y = 0;
    SDL_GetGlobalMouseState(&pointer_x, &pointer_y);
    live->full_screen = !live->full_screen;
    if (live->full_screen)
        enter_full_screen(live);
    else
        enter_window(live);
    show_mode(live);
    render_frame();
    SDL_WarpMouseGlobal(pointer_x, pointer_y);
}

// The next frame waits one whole period from the resume: no catch-up.
void live_display_resumed()
{
    if (live)
        frame_clock_restart(live->clock);
}

void live_display_vsync()
{
    if (!live || live->hidden)
        return;
    live_pump_events();
    frame_clock_wait_tick(live->clock);
    live_pump_events();
}

bool live_display_software() { return live && !live->renderer; }

// The window goes at once (its frames, unseen, then go as fast as they are made).
void live_display_hide()
{
    if (!live || live->hidden)
        return;
    live->hidden = true;
    SDL_HideWindow(live->window);
    SDL_PumpEvents();
}

void live_display_close()
{
    if (!live)
        return;
    destroy(live);
    live = nullptr;
}
