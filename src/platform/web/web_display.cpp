// The canvas: a window of the screen's own size drawn by SDL's software
// renderer, which puts it into the page's 2D canvas (WebGL is not used: a
// headless browser reads it back blank). The page scales the canvas to 4:3
// with nearest-pixel scaling. Each frame shown is handed to the page's
// onShowFrame, when it has one, as 0x00RRGGBB words with its frame number.
#include "platform/gfx.h"
#include "web.h"

#include <SDL.h>
#include <emscripten.h>

#include <vector>

namespace {

struct web_canvas {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    std::vector<uint32_t> pixels;  // the screen as 0x00RRGGBB
};

web_canvas canvas;

void render_texture()
{
    SDL_RenderCopy(canvas.renderer, canvas.texture, nullptr, nullptr);
    SDL_RenderPresent(canvas.renderer);
}

void draw_screen()
{
    bitmap_to_rgb32(screen, canvas.pixels.data());
    SDL_UpdateTexture(canvas.texture, nullptr, canvas.pixels.data(), screen->w * 4);
    render_texture();
}

// Frame f is the one shown as frame f + 1 begins, as on the virtual clock.
void announce_frame()
{
    EM_ASM(
        {
            if (Module.onShowFrame)
                Module.onShowFrame($0, $1, $2);
        },
        web_frame() - 1, canvas.pixels.data(), canvas.pixels.size());
}

}  // namespace

bool web_open_display()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    canvas.window =
        SDL_CreateWindow("plonkavia", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, screen->w, screen->h, 0);
    if (canvas.window)
        canvas.renderer = SDL_CreateRenderer(canvas.window, -1, SDL_RENDERER_SOFTWARE);
    if (canvas.renderer)
        canvas.texture = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           screen->w, screen->h);
    if (!canvas.texture) {
        web_close_display();
        return false;
    }
    canvas.pixels.resize(size_t(screen->w) * screen->h);
    web_pace_from_now();
    draw_screen();
    return true;
}

// Before the moment the show starts at, nothing is drawn: the frames are
// only computed. At the moment, the screen is drawn whatever took the frame,
// since it is what the viewer sees first.
void web_present()
{
    web_pump_events();
    if (web_advance() != frame_view::unseen) {
        draw_screen();
        announce_frame();
    }
    web_pump_events();
}

void web_pass_frame()
{
    web_pump_events();
    if (web_advance() == frame_view::first) {
        draw_screen();
        announce_frame();
    }
    web_pump_events();
}

void web_vsync() { web_pass_frame(); }

void web_redraw()
{
    if (canvas.texture)
        render_texture();
}

void web_close_display()
{
    if (canvas.texture)
        SDL_DestroyTexture(canvas.texture);
    if (canvas.renderer)
        SDL_DestroyRenderer(canvas.renderer);
    if (canvas.window)
        SDL_DestroyWindow(canvas.window);
    canvas = web_canvas{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
