// Live input, handled on the main thread: SDL key events update key[]; the
// window's close button, SIGINT, SIGTERM and SIGHUP request the end of the
// show, which from then on reads as Esc held and a key pressed. A window that
// was exposed or resized gets its last frame drawn again. The viewer's keys
// (Alt+Enter and F11: full screen; P: pause) are the viewer's alone: the show
// sees neither their presses nor their releases.
#include "live.h"
#include "platform/gfx.h"

#include <SDL.h>

#include <atomic>
#include <bitset>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr Uint32 WAKE_EVENT = SDL_USEREVENT;  // pushed by live_idle_wake

volatile std::sig_atomic_t quit_requested = 0;
bool key_pressed_yet = false;
bool quit_acted_on = false;  // the quit request has been acted upon
bool pause_requested = false;
std::bitset<SDL_NUM_SCANCODES> viewer_keys_down;  // their releases are swallowed too
std::atomic<bool> wake_pending{false};            // a wake event is in the queue
struct sigaction old_int, old_term, old_hup;

void on_quit_signal(int) { quit_requested = 1; }

// True when the key press was one of the viewer's, now acted upon.
bool viewer_key_down(const SDL_KeyboardEvent &e)
{
    SDL_Scancode code = e.keysym.scancode;
    bool full_screen = code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && (e.keysym.mod & KMOD_ALT));
    if (!full_screen && code != SDL_SCANCODE_P)
        return false;
    viewer_keys_down.set(code);
    if (e.repeat)
        return true;
    if (full_screen)
        live_display_toggle_fullscreen();
    else
        pause_requested = !pause_requested;
    return true;
}

void handle_key(const SDL_KeyboardEvent &e)
{
    if (e.type == SDL_KEYDOWN && viewer_key_down(e))
        return;
    if (e.type == SDL_KEYUP && viewer_keys_down.test(e.keysym.scancode)) {
        viewer_keys_down.reset(e.keysym.scancode);
        return;
    }
    if (set1_key_event(e.keysym.scancode, e.type == SDL_KEYDOWN))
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
    else if (e.type == WAKE_EVENT)
        wake_pending = false;
}

void handle_pending()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
}

// Waits for an event or a wake-up, `ms` at most, and handles what came.
void wait_and_handle(int ms)
{
    SDL_Event e;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else if (SDL_WaitEventTimeout(&e, ms))
        handle(e);
    handle_pending();
}

// The music and the timer stop first, so that the song position holds while
// the picture stands; a quit request ends the pause too.
void pause_until_resumed()
{
    timer_thread_pause(true);
    sound_pause(true);
    while (pause_requested && !quit_requested)
        wait_and_handle(IDLE_WAIT_MS);  // the quit signals cannot wake the wait
    pause_requested = false;
    sound_pause(false);
    timer_thread_pause(false);
    live_display_resumed();
}

void apply_requests()
{
    if (pause_requested && !quit_requested)
        pause_until_resumed();
    if (quit_requested && !quit_acted_on) {
        // Gone from sight and hearing at once; the show then runs out its
        // last frames as Esc held makes it, unpaced.
        quit_acted_on = true;
        live_display_hide();
        sound_pause(true);
    }
    if (quit_requested) {
        key[KEY_ESC] = 1;
        key_pressed_yet = true;
    }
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
    sigaction(SIGHUP, &sa, &old_hup);
}

void live_keyboard_remove()
{
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGTERM, &old_term, nullptr);
    sigaction(SIGHUP, &old_hup, nullptr);
}

void live_pump_events()
{
    handle_pending();
    apply_requests();
}

void live_request_quit() { quit_requested = 1; }

bool live_key_pressed_yet() { return key_pressed_yet; }

void live_wait_events(int ms) { wait_and_handle(ms); }

// Called from the timer thread. SDL's queue is thread-safe and a pushed event
// ends SDL_WaitEventTimeout; one in the queue at a time is enough.
void live_idle_wake()
{
    if (wake_pending.exchange(true))
        return;
    SDL_Event e{};
    e.type = WAKE_EVENT;
    if (SDL_PushEvent(&e) != 1)
        wake_pending = false;
}
