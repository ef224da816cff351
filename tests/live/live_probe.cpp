// The live backend under a real X server, driven by the live test:
//   live_probe show DEPTH FILE   shows the known frame, screenshots the display
//   live_probe expose FILE       shows the known frame once, hides and shows the
//                                window again, waits, screenshots the display
//   live_probe keys              reports key[] and keypressed() for keys sent with xdotool
//   live_probe close             closes its window as a window manager would, reports
//   live_probe signal INT|TERM   sends itself the signal, reports
//   live_probe fail              set_gfx_mode must fail; exit 0 when it did, cleanly
// Reports are "name value" lines on standard output.
#include "known_frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    if (!open_at(16))
        return 2;
    std::raise(std::strcmp(which, "INT") == 0 ? SIGINT : SIGTERM);
    report("alive", 1);
    report_quit_state();
    allegro_exit();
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
    if (mode == "show" && argc == 4)
        return show(std::atoi(argv[2]), argv[3]);
    if (mode == "expose" && argc == 3)
        return expose(argv[2]);
    if (mode == "keys")
        return keys();
    if (mode == "close")
        return close_window();
    if (mode == "signal" && argc == 3)
        return signal_self(argv[2]);
    if (mode == "fail")
        return fail();
    return 64;
}
