// The live backend under a real X server, driven by the live test:
//   live_probe show DEPTH FILE [accelerated|software]
//                                shows the known frame, screenshots the display
//   live_probe path [accelerated]  opens the display (forced to OpenGL), reports
//                                whether it is drawn on the software path
//   live_probe expose FILE       shows the known frame once, hides and shows the
//                                window again, waits, screenshots the display
//   live_probe keys              reports key[] and keypressed() for keys sent with xdotool
//   live_probe close             closes its window as a window manager would, reports
//   live_probe signal INT|TERM|HUP  sends itself the signal, reports
//   live_probe destroy           has its window destroyed by another client, reports
//   live_probe viewer_keys       waits on a cue that never comes while the viewer's
//                                keys are sent, then T; reports what the show saw
//   live_probe pause             shows frames while P pauses and resumes; reports the
//                                frame and timer-proc timing around the pause
//   live_probe wake              waits for positions a timer proc publishes every 200 ms
//                                (waking the wait as the music does); reports how late
//   live_probe flash             times a white flash of two retraces between frames
//   live_probe fail              set_gfx_mode must fail; exit 0 when it did, cleanly
// Reports are "name value" lines on standard output.
#include "core/music.h"
#include "known_frame.h"
#include "platform/live/live.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int POLL_FRAMES = 700;   // ten seconds of retraces at most
constexpr int SETTLE_FRAMES = 35;  // half a second for the X server to catch up

bool open_at(int depth)
{
    allegro_init();
    install_timer();
    install_keyboard();
    set_color_depth(depth);
    return set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0) == 0;
}

template <typename Condition>
bool poll_until(Condition done)
{
    for (int i = 0; i < POLL_FRAMES; i++) {
        if (done())
            return true;
        vsync();
    }
    return done();
}

void report(const char *name, int value) { std::printf("%s %d\n", name, value); }

int software_path()
{
    if (!open_at(32))
        return 2;
    report("software_path", live_display_software());
    allegro_exit();
    return 0;
}

int show(int depth, const char *file)
{
    if (!open_at(depth))
        return 2;
    set_color_depth(32);
    BITMAP *frame = create_bitmap(SCREEN_W, SCREEN_H);
    draw_known_frame(frame);
    for (int i = 0; i < 3; i++)
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    int shot = std::system(("import -window root -depth 8 ppm:" + std::string(file)).c_str());
    destroy_bitmap(frame);
    allegro_exit();
    return shot == 0 ? 0 : 3;
}

// Runs `act` on each top-level window called `title`; false when there is none.
template <typename Action>
bool for_window(const char *title, Action act)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window root_ret, parent, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n);
    for (unsigned i = 0; i < n; i++) {
        char *name = nullptr;
        if (XFetchName(d, children[i], &name) && name && std::strcmp(name, title) == 0) {
            act(d, children[i]);
            found = true;
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    XSync(d, False);
    XCloseDisplay(d);
    return found;
}

// What the window shows after it was hidden and shown again, with no new
// frame drawn meanwhile: the display must redraw the last one itself.
int expose(const char *file)
{
    if (!open_at(32))
        return 2;
    BITMAP *frame = create_bitmap(SCREEN_W, SCREEN_H);
    draw_known_frame(frame);
    blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    bool remapped = for_window("plonkavia", [](Display *d, Window w) {
        XUnmapWindow(d, w);
        XSync(d, False);
        XMapWindow(d, w);
    });
    for (int i = 0; i < SETTLE_FRAMES; i++)
        vsync();
    int shot = std::system(("import -window root -depth 8 ppm:" + std::string(file)).c_str());
    destroy_bitmap(frame);
    allegro_exit();
    return !remapped ? 4 : shot == 0 ? 0 : 3;
}

// Holds a key down with xdotool until key[code] says so, then lets it go.
void hold_and_release(const char *name, const char *keysym, int code)
{
    std::system(("xdotool keydown " + std::string(keysym)).c_str());
    report((std::string(name) + "_held").c_str(), poll_until([code] { return key[code] != 0; }));
    report((std::string(name) + "_pressed_meanwhile").c_str(), keypressed());
    std::system(("xdotool keyup " + std::string(keysym)).c_str());
    report((std::string(name) + "_released").c_str(), poll_until([code] { return key[code] == 0; }));
}

int keys()
{
    if (!open_at(32))
        return 2;
    hold_and_release("shift", "Shift_L", 42);
    hold_and_release("esc", "Escape", 1);
    hold_and_release("t", "t", 20);
    report("pressed_at_end", keypressed());
    allegro_exit();
    return 0;
}

// What a window manager's close button does: WM_DELETE_WINDOW to the window.
bool send_close(const char *title)
{
    return for_window(title, [](Display *d, Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    });
}

void report_quit_state()
{
    report("esc_held", poll_until([] { return key[KEY_ESC] != 0; }));
    report("pressed", keypressed());
    vsync();
    report("esc_still_held", key[KEY_ESC] != 0);
}

int close_window()
{
    if (!open_at(32))
        return 2;
    report("pressed_before", keypressed());
    report("close_sent", send_close("plonkavia"));
    report_quit_state();
    allegro_exit();
    return 0;
}

int signal_self(const char *which)
{
    int sig = std::strcmp(which, "INT") == 0 ? SIGINT : std::strcmp(which, "TERM") == 0 ? SIGTERM : SIGHUP;
    if (!open_at(16))
        return 2;
    std::raise(sig);
    report("alive", 1);
    report_quit_state();
    allegro_exit();
    return 0;
}

// What `xdotool windowclose` does: XDestroyWindow from another client. Every
// later request of the show on that window is an X error.
int destroy_window()
{
    if (!open_at(32))
        return 2;
    report("pressed_before", keypressed());
    report("destroyed", for_window("plonkavia", [](Display *d, Window w) { XDestroyWindow(d, w); }));
    report_quit_state();
    allegro_exit();
    return 0;
}

using steady = std::chrono::steady_clock;

long ms_since(steady::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - start).count());
}

// Sends keys from a background shell: `script` is a list of "sleep S; xdotool key K" steps.
void send_keys_later(const std::string &script) { std::system(("(" + script + ") >/dev/null 2>&1 &").c_str()); }

constexpr int SET1_P = 25, SET1_ENTER = 28, SET1_F11 = 87, SET1_T = 20;
std::atomic<bool> viewer_key_seen{false};

// On the timer thread, as often as it runs: did any viewer key reach key[]?
void watch_viewer_keys()
{
    if (key[SET1_P] || key[SET1_ENTER] || key[SET1_F11])
        viewer_key_seen = true;
}

// The cue never comes (no music plays): only the T sent last may end the wait.
int viewer_keys()
{
    if (!open_at(32))
        return 2;
    install_int(watch_viewer_keys, 2);
    mp_sngpos = 0;
    mp_patpos = 0;
    send_keys_later("sleep 0.5; xdotool key F11; sleep 0.3; xdotool key alt+Return; sleep 0.3; xdotool key p;"
                    "sleep 0.3; xdotool key p; sleep 0.3; xdotool key alt+Return; sleep 0.3; xdotool key F11;"
                    "sleep 0.8; xdotool key t");
    steady::time_point start = steady::now();
    wait_zik(5, 0);
    report("released_after_ms", int(ms_since(start)));
    report("viewer_key_in_key_array", viewer_key_seen);
    report("t_held_or_seen", key[SET1_T] != 0 || keypressed());
    allegro_exit();
    return 0;
}

std::atomic<int> timer_calls{0};
void count_timer_call() { timer_calls++; }

struct shown_frame {
    long ms;  // when the present returned
    int timer_calls;
};

// Frames as fast as the clock lets them for four seconds, with P pressed at
// 1 s and again 1.5 s later.
int pause_frames()
{
    if (!open_at(32))
        return 2;
    BITMAP *frame = create_bitmap(SCREEN_W, SCREEN_H);
    draw_known_frame(frame);
    install_int(count_timer_call, 10);
    send_keys_later("sleep 1; xdotool key p; sleep 1.5; xdotool key p");
    std::vector<shown_frame> shown;
    steady::time_point start = steady::now();
    while (ms_since(start) < 4000) {
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        shown.push_back({ms_since(start), timer_calls});
    }
    allegro_exit();
    destroy_bitmap(frame);
    // The pause is the longest time between two frames.
    size_t resumed = 1;
    for (size_t i = 1; i < shown.size(); i++)
        if (shown[i].ms - shown[i - 1].ms > shown[resumed].ms - shown[resumed - 1].ms)
            resumed = i;
    report("pause_ms", int(shown[resumed].ms - shown[resumed - 1].ms));
    report("frame_us_before_pause", int(1000 * (shown[resumed - 1].ms - shown[0].ms) / long(resumed - 1)));
    report("timer_calls_while_paused", shown[resumed].timer_calls - shown[resumed - 1].timer_calls);
    int frames_after = 0, calls_after = 0;
    for (size_t i = resumed + 1; i < shown.size() && shown[i].ms - shown[resumed].ms <= 500; i++) {
        frames_after++;
        calls_after = shown[i].timer_calls - shown[resumed].timer_calls;
    }
    report("frames_in_500ms_after_resume", frames_after);
    report("timer_calls_in_500ms_after_resume", calls_after);
    return 0;
}

constexpr int WAKE_STEPS = 5;
std::atomic<int64_t> published_at_us{0};

int64_t now_us()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(steady::now().time_since_epoch()).count();
}

// Every 20th call (200 ms) the next position, published as the player does.
void publish_positions()
{
    static int calls = 0;
    if (++calls % 20 != 0 || mp_sngpos >= WAKE_STEPS)
        return;
    published_at_us = now_us();
    mp_sngpos = int16_t(mp_sngpos + 1);
    idle_wake();
}

int wake()
{
    if (!open_at(32))
        return 2;
    mp_sngpos = 0;
    mp_patpos = 0;
    install_int(publish_positions, 10);
    int64_t latest_us = 0;
    for (int pos = 1; pos <= WAKE_STEPS; pos++) {
        wait_zik(pos, 0);
        latest_us = std::max(latest_us, now_us() - published_at_us);
    }
    allegro_exit();
    report("positions_waited_for", WAKE_STEPS);
    report("latest_return_us", int(latest_us));
    report("key_pressed", keypressed());
    return 0;
}

// The scenes' flash: vsync, the white into the screen, two vsyncs, the next
// frame. The white is up from the return of its present to the return of the
// next frame's.
int flash()
{
    if (!open_at(32))
        return 2;
    BITMAP *frame = create_bitmap(SCREEN_W, SCREEN_H);
    draw_known_frame(frame);
    int64_t shown_us[4] = {};
    for (int64_t &t : shown_us) {
        blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        t = now_us();
    }
    int64_t period_us = (shown_us[3] - shown_us[0]) / 3;
    vsync();
    clear_to_color(screen, 0xFFFFFF);
    int64_t white_us = now_us();
    vsync();
    vsync();
    blit(frame, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    int64_t next_us = now_us();
    allegro_exit();
    destroy_bitmap(frame);
    report("frame_period_us", int(period_us));
    report("white_up_us", int(next_us - white_us));
    return 0;
}

int fail()
{
    allegro_init();
    install_keyboard();
    bool failed = set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0) != 0 && screen == nullptr;
    bool failed_again = set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0) != 0 && screen == nullptr;
    vsync();
    remove_keyboard();
    allegro_exit();
    return failed && failed_again ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "show" && (argc == 4 || argc == 5)) {
        if (argc == 5)
            set_gfx_renderer(std::string(argv[4]) == "software" ? gfx_renderer::software : gfx_renderer::accelerated);
        return show(std::atoi(argv[2]), argv[3]);
    }
    if (mode == "path") {
        if (argc == 3)
            set_gfx_renderer(gfx_renderer::accelerated);
        return software_path();
    }
    if (mode == "expose" && argc == 3)
        return expose(argv[2]);
    if (mode == "keys")
        return keys();
    if (mode == "close")
        return close_window();
    if (mode == "signal" && argc == 3)
        return signal_self(argv[2]);
    if (mode == "destroy")
        return destroy_window();
    if (mode == "viewer_keys")
        return viewer_keys();
    if (mode == "pause")
        return pause_frames();
    if (mode == "wake")
        return wake();
    if (mode == "flash")
        return flash();
    if (mode == "fail")
        return fail();
    return 64;
}
