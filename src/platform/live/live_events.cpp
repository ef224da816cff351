// Live input, handled on the main thread: SDL key events update key[]; the
// window's close button, SIGINT and SIGTERM request the end of the show, which
// from then on reads as Esc held and a key pressed. A window that was exposed
// or resized gets its last frame drawn again.
#include "live.h"
#include "platform/gfx.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t quit_requested = 0;
bool key_pressed_yet = false;
struct sigaction old_int, old_term;

void on_quit_signal(int) { quit_requested = 1; }

void handle_key(const SDL_KeyboardEvent &e)
{
    int code = set1_scancode(e.keysym.scancode);
    if (code == 0)
        return;
    key[code] = e.type == SDL_KEYDOWN ? 1 : 0;
    if (e.type == SDL_KEYDOWN && !set1_is_modifier(code))
        key_pressed_yet = true;
}

// An exposed or resized window has lost its picture until it is drawn again.
bool window_needs_redraw(const SDL_WindowEvent &e)
{
    return e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void handle(const SDL_Event &e)
{
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
        handle_key(e.key);
    else if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
        quit_requested = 1;
    else if (e.type == SDL_WINDOWEVENT && window_needs_redraw(e.window))
        live_display_redraw();
}

}  // namespace

void live_keyboard_install()
{
    sdl_quiet();
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &old_int);
    sigaction(SIGTERM, &sa, &old_term);
}

void live_keyboard_remove()
{
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGTERM, &old_term, nullptr);
}

void live_pump_events()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
    }
    if (quit_requested) {
        key[KEY_ESC] = 1;
        key_pressed_yet = true;
    }
}

bool live_key_pressed_yet() { return key_pressed_yet; }
