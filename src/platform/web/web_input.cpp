// The page's keys, through SDL's key events: key[] by set-1 scancode, and the
// first press of a non-modifier key. The viewer's own keys (pause, full
// screen) and the click that starts the sound are the page's and never get here.
#include "platform/live/live.h"
#include "web.h"

#include <SDL.h>

namespace {

bool key_pressed_yet = false;

void handle_key(const SDL_KeyboardEvent &e)
{
    if (set1_key_event(e.keysym.scancode, e.type == SDL_KEYDOWN))
        key_pressed_yet = true;
}

}  // namespace

void web_pump_events()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            handle_key(e.key);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            web_redraw();
    }
}

// A poll is one frame long, as on the virtual clock: the show's waits on the
// music poll in a loop, and each poll must give the browser its turn.
bool web_poll_keys()
{
    web_pump_events();
    web_advance();
    web_pump_events();
    return key_pressed_yet;
}
