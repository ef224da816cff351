// The page's keys, through SDL's key events: key[] by set-1 scancode, and the
// first press of a non-modifier key. The viewer's own keys (pause, full
// screen) and the click that starts the sound are the page's and never get
// here; a tap on the picture and the hurry control come as keys of their own.
#include "platform/live/live.h"
#include "web.h"

#include <SDL.h>

namespace {

bool key_pressed_yet = false;

void handle_key(SDL_Scancode code, bool down)
{
    if (set1_key_event(code, down))
        key_pressed_yet = true;
}

}  // namespace

// Before the moment the show starts at, the show must run as it does with no
// key at all (its frames are those of the capture), so keys are dropped.
void web_viewer_key(int scancode, bool down)
{
    if (!web_seeking())
        handle_key(SDL_Scancode(scancode), down);
}

void web_pump_events()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            web_viewer_key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            web_redraw();
    }
}

// A poll is one frame long, as on the virtual clock: the show's waits on the
// music poll in a loop, and each poll must give the browser its turn.
bool web_poll_keys()
{
    web_pass_frame();
    return key_pressed_yet;
}
