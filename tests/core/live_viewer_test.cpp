// The real program as a desktop user meets it, on an X display of its own
// (xvfb-run, 1600x1200, no window manager): it sleeps while it waits for the
// music, opens a window on request and switches to the full screen and back
// on the viewer's keys, freezes on P, and ends with its farewell and status 0
// when the window is destroyed from outside or the terminal hangs up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "title_screen.h"

namespace {

using namespace std::chrono_literals;

// utime + stime of the process, in clock ticks.
long cpu_ticks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t after_name = text.rfind(')');
    if (after_name == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(after_name + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stol(field);
        if (n == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

struct size {
    int w = 0, h = 0;
    bool operator==(const size &) const = default;
};

std::ostream &operator<<(std::ostream &os, const size &s) { return os << s.w << "x" << s.h; }

// Two numbers of what xdotool reports with --shell: the lines `first`=N and `second`=N.
size xdotool_pair(const std::string &command, const std::string &first, const std::string &second)
{
    size s;
    FILE *p = popen(("xdotool " + command + " --shell 2>/dev/null").c_str(), "r");
    if (!p)
        return s;
    char line[256];
    while (fgets(line, sizeof line, p)) {
        std::sscanf(line, (first + "=%d").c_str(), &s.w);
        std::sscanf(line, (second + "=%d").c_str(), &s.h);
    }
    pclose(p);
    return s;
}

// The size of the show's window.
size window_size() { return xdotool_pair("search --name '^plonkavia$' getwindowgeometry", "WIDTH", "HEIGHT"); }

// Polls for three seconds at most until the window has size `want`.
size wait_for_window_size(size want)
{
    size now = window_size();
    for (int attempt = 0; attempt < 30 && !(now == want); ++attempt) {
        std::this_thread::sleep_for(100ms);
        now = window_size();
    }
    return now;
}

// Where the pointer is on the screen.
size pointer_at() { return xdotool_pair("getmouselocation", "X", "Y"); }

struct LiveViewer : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
        xdotool("mousemove 800 600");
    }
    show_dir dir;
};

}  // namespace

// Without a sound device the tune stands still and the title waits for a key
// for as long as it takes: a wait with nothing but its own poll to wake it.
// Four seconds of it cost at most 2 % of one processor (8 of 400 hundredths of
// a second). How soon a new row ends a wait is the live probe's "wake" case.
TEST_F(LiveViewer, WaitingForTheMusicCostsNoProcessor)
{
    process_run run = viewer_run(dir);
    run.set_env.push_back({"SDL_AUDIODRIVER", "nonesuch"});
    running_process show = start_process(run);
    ASSERT_EQ(wait_for_title(dir), 0u);
    std::this_thread::sleep_for(1s);
    long before = cpu_ticks(show.pid);
    std::this_thread::sleep_for(4s);
    long after = cpu_ticks(show.pid);
    long ticks_per_second = sysconf(_SC_CLK_TCK);
    EXPECT_GE(before, 0);
    EXPECT_LE((after - before) * 100, 2 * 4 * ticks_per_second) << "ticks: " << after - before;
    process_result r = end_with_esc_held(show);
    EXPECT_EQ(r.status, 0);
}

// 80 % of 1600x1200 holds four times 320x240. F11 and Alt+Enter switch to the
// full screen and back. --depth answers the question, which is not asked.
TEST_F(LiveViewer, WindowOptionThenF11AndAltEnterSwitchToTheFullScreenAndBack)
{
    process_run run = viewer_run(dir);
    run.input = "";
    run.args = {"--window", "--depth", "32"};
    running_process show = start_process(run);
    const size windowed{1280, 960}, full{X_SCREEN_W, X_SCREEN_H};
    EXPECT_EQ(wait_for_window_size(windowed), windowed);
    for (const char *keys : {"F11", "alt+Return"}) {
        xdotool(std::string("key ") + keys);
        EXPECT_EQ(wait_for_window_size(full), full) << keys;
        xdotool(std::string("key ") + keys);
        EXPECT_EQ(wait_for_window_size(windowed), windowed) << keys;
    }
    process_result r = end_with_esc_held(show);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("entrer bpp"), std::string::npos);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
}

// A window manager (openbox) for the one case that needs it: it places and
// resizes the window itself, and with it the pointer. Ready once it publishes
// its desktops on the root window (a first start may take seconds while it
// writes its settings); a window mapped before that may never get the focus.
struct window_manager {
    pid_t pid = fork();
    window_manager()
    {
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("openbox", "openbox", nullptr);
            _exit(127);
        }
        for (int attempt = 0; attempt < 100 && !ready(); ++attempt)
            std::this_thread::sleep_for(100ms);
    }
    static bool ready() { return xdotool("get_num_desktops >/dev/null 2>&1") == 0; }
    ~window_manager()
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// Under a window manager, the switches leave the pointer where it was on the
// screen, off the window's centre, in the window and in the full screen alike.
TEST_F(LiveViewer, PointerStaysWhereItWasAcrossTheSwitches)
{
    window_manager openbox;
    process_run run = viewer_run(dir);
    run.input = "";
    run.args = {"--window", "--depth", "32"};
    running_process show = start_process(run);
    const size windowed{1280, 960}, full{X_SCREEN_W, X_SCREEN_H}, pointer{300, 200};
    ASSERT_TRUE(window_manager::ready()) << "openbox did not start";
    EXPECT_EQ(wait_for_window_size(windowed), windowed);
    // The keys go to the focused window, which the window manager decides.
    xdotool("search --name '^plonkavia$' windowactivate --sync");
    xdotool("mousemove 300 200");
    for (size want : {full, windowed}) {
        xdotool("key F11");
        EXPECT_EQ(wait_for_window_size(want), want);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(pointer_at(), pointer) << "after the switch to " << want;
    }
    process_result r = end_with_esc_held(show);
    EXPECT_EQ(r.status, 0);
}

// A key press skips the waits: the earth turns at once, every frame a new
// picture. P holds it still for as long as the pause lasts, P again lets it go on.
TEST_F(LiveViewer, PFreezesTheTurningEarthUntilPAgain)
{
    running_process show = start_process(viewer_run(dir));
    ASSERT_EQ(wait_for_title(dir), 0u);
    xdotool("key space");
    std::this_thread::sleep_for(1s);
    std::vector<uint32_t> turning = screenshot_at_picture_pixels(dir.dir.path);
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(screenshot_at_picture_pixels(dir.dir.path), turning) << "the earth does not turn";
    xdotool("key p");
    std::this_thread::sleep_for(300ms);
    std::vector<uint32_t> paused = screenshot_at_picture_pixels(dir.dir.path);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(screenshot_at_picture_pixels(dir.dir.path), paused) << "the picture moved during the pause";
    xdotool("key p");
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(screenshot_at_picture_pixels(dir.dir.path), paused) << "the earth stands after the resume";
    process_result r = end_with_esc_held(show);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
}

// `xdotool windowclose` destroys the window: Esc held from then on, as for the
// close button.
TEST_F(LiveViewer, WindowDestroyedFromOutsideEndsWithTheFarewell)
{
    running_process show = start_process(viewer_run(dir));
    ASSERT_EQ(wait_for_title(dir), 0u);
    xdotool("search --name '^plonkavia$' windowclose");
    process_result r = finish_process(show);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(LiveViewer, HangUpEndsWithTheFarewell)
{
    running_process show = start_process(viewer_run(dir));
    ASSERT_EQ(wait_for_title(dir), 0u);
    kill(show.pid, SIGHUP);
    process_result r = finish_process(show);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with_farewell(r.out)) << r.out;
}
