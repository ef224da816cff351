// The live backend for real: each case runs the live probe on its own Xvfb
// server (or without any display) and checks what it reports and what a
// screenshot of the display shows.
#include "known_frame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int DESKTOP_W = 1024, DESKTOP_H = 600;
// The 4:3 picture in that desktop: 800x600 with bars of 112 columns each side.
constexpr int VIEW_X = 112, VIEW_W = 800, VIEW_H = 600;

struct run_result {
    int status = -1;
    std::string output;                 // stdout and stderr together
    std::map<std::string, int> values;  // the probe's "name value" lines
};

run_result run(const std::string &command)
{
    run_result r;
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::istringstream lines(r.output);
    std::string name;
    int value;
    while (lines >> name >> value)
        r.values[name] = value;
    return r;
}

// Every probe gets its own X server; distinct starting numbers keep parallel
// tests from racing for the same one.
run_result run_on_xvfb(const std::string &args)
{
    int server = 100 + int(getpid() % 4000);
    std::ostringstream cmd;
    cmd << "xvfb-run -a -n " << server << " -s '-screen 0 " << DESKTOP_W << "x" << DESKTOP_H << "x24' " << LIVE_PROBE
        << " " << args;
    return run(cmd.str());
}

struct image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

image read_ppm(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    image img;
    std::string magic;
    int maxval = 0;
    in >> magic >> img.w >> img.h >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255)
        return {};
    for (int i = 0; i < img.w * img.h; i++) {
        unsigned char rgb[3] = {};
        in.read(reinterpret_cast<char *>(rgb), 3);
        img.px.push_back(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
    }
    return img;
}

// The known frame as the screen holds it at `depth`, read back as 0x00RRGGBB.
std::vector<uint32_t> expected_frame(int depth)
{
    set_color_depth(32);
    BITMAP *frame = create_bitmap(SCREEN_W, SCREEN_H);
    draw_known_frame(frame);
    set_color_depth(depth);
    BITMAP *at_depth = create_bitmap(SCREEN_W, SCREEN_H);
    set_color_depth(32);
    blit(frame, at_depth, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    std::vector<uint32_t> rgb(SCREEN_W * SCREEN_H);
    bitmap_to_rgb32(at_depth, rgb.data());
    destroy_bitmap(frame);
    destroy_bitmap(at_depth);
    return rgb;
}

fs::path screenshot_path() { return fs::temp_directory_path() / ("plk_live_" + std::to_string(getpid()) + ".ppm"); }

// The screenshot shows the known frame at `depth`, scaled 4:3 between black
// bars; the centre of each source pixel's footprint has exactly its colour: no
// shift, no blending with the neighbours.
void expect_known_frame_in(const fs::path &shot, int depth)
{
    image img = read_ppm(shot);
    fs::remove(shot);
    ASSERT_EQ(img.w, DESKTOP_W);
    ASSERT_EQ(img.h, DESKTOP_H);
    auto at = [&](int x, int y) { return img.px[size_t(y) * img.w + x]; };
    for (int y = 0; y < DESKTOP_H; y++)
        for (int x : {0, VIEW_X - 2, VIEW_X + VIEW_W + 1, DESKTOP_W - 1})
            ASSERT_EQ(at(x, y), 0u) << "bar at " << x << "," << y;
    std::vector<uint32_t> want = expected_frame(depth);
    for (int sy = 0; sy < SCREEN_H; sy++)
        for (int sx = 0; sx < SCREEN_W; sx++) {
            int x = VIEW_X + (2 * sx + 1) * VIEW_W / (2 * SCREEN_W), y = (2 * sy + 1) * VIEW_H / (2 * SCREEN_H);
            ASSERT_EQ(at(x, y), want[size_t(sy) * SCREEN_W + sx]) << "source pixel " << sx << "," << sy;
        }
}

class LiveDisplay : public ::testing::TestWithParam<int> {};

TEST_P(LiveDisplay, ShowsTheFrameScaled4To3LetterboxedAndCrisp)
{
    int depth = GetParam();
    fs::path shot = screenshot_path();
    run_result r = run_on_xvfb("show " + std::to_string(depth) + " " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    expect_known_frame_in(shot, depth);
}

INSTANTIATE_TEST_SUITE_P(Depths, LiveDisplay, ::testing::Values(8, 15, 16, 24, 32),
                         [](const auto &info) { return std::to_string(info.param) + "Bits"; });

// Either way of drawing the window, forced: the same picture. (By default
// Xvfb's OpenGL, drawn in software, is passed over for the software path.)
class LiveRenderer : public ::testing::TestWithParam<const char *> {};

TEST_P(LiveRenderer, ShowsTheSameFrame)
{
    fs::path shot = screenshot_path();
    run_result r = run_on_xvfb("show 32 " + shot.string() + " " + GetParam());
    ASSERT_EQ(r.status, 0) << r.output;
    expect_known_frame_in(shot, 32);
}

// Xvfb's OpenGL is Mesa's, drawn by the processor.
TEST(LiveRendererChoice, SoftwareWhereOpenGLIsSoftwareUnlessForced)
{
    run_result chosen = run_on_xvfb("path");
    ASSERT_EQ(chosen.status, 0) << chosen.output;
    EXPECT_EQ(chosen.values["software_path"], 1) << chosen.output;
    run_result forced = run_on_xvfb("path accelerated");
    ASSERT_EQ(forced.status, 0) << forced.output;
    EXPECT_EQ(forced.values["software_path"], 0) << forced.output;
}

INSTANTIATE_TEST_SUITE_P(Forced, LiveRenderer, ::testing::Values("accelerated", "software"),
                         [](const auto &info) { return std::string(info.param); });

// A window hidden and shown again gets the last frame back without a new one
// being drawn.
TEST(LiveDisplayExposed, ShowsTheLastFrameAgain)
{
    fs::path shot = screenshot_path();
    run_result r = run_on_xvfb("expose " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    expect_known_frame_in(shot, 32);
}

TEST(LiveKeyboard, KeysSentToTheWindowSetKeyAndKeypressed)
{
    run_result r = run_on_xvfb("keys");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::map<std::string, int> want = {
        {"shift_held", 1},     {"shift_pressed_meanwhile", 0}, {"shift_released", 1},
        {"esc_held", 1},       {"esc_pressed_meanwhile", 1},   {"esc_released", 1},
        {"t_held", 1},         {"t_pressed_meanwhile", 1},     {"t_released", 1},
        {"pressed_at_end", 1},
    };
    EXPECT_EQ(r.values, want) << r.output;
}

TEST(LiveQuit, ClosingTheWindowHoldsEscAndPressesAKey)
{
    run_result r = run_on_xvfb("close");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::map<std::string, int> want = {
        {"pressed_before", 0}, {"close_sent", 1}, {"esc_held", 1}, {"pressed", 1}, {"esc_still_held", 1},
    };
    EXPECT_EQ(r.values, want) << r.output;
}

// Xlib's own error handler would exit() at the first request on the lost
// window, with the timer thread still running.
TEST(LiveQuit, AWindowDestroyedFromOutsideHoldsEscAndPressesAKey)
{
    run_result r = run_on_xvfb("destroy");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::map<std::string, int> want = {
        {"pressed_before", 0}, {"destroyed", 1}, {"esc_held", 1}, {"pressed", 1}, {"esc_still_held", 1},
    };
    EXPECT_EQ(r.values, want) << r.output;
    EXPECT_EQ(r.output.find("X Error"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
}

// A wait on the music sleeps, and the player's publishing of a new position
// ends it at once: well within the 10 ms a wait may take to notice anything.
TEST(LiveWait, ANewPositionEndsTheWaitAtOnce)
{
    run_result r = run_on_xvfb("wake");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.values["positions_waited_for"], 5) << r.output;
    EXPECT_EQ(r.values["key_pressed"], 0) << r.output;
    EXPECT_LT(r.values["latest_return_us"], 5000) << r.output;
}

// A flash of two retraces is white for two frame periods, not three: the
// white goes up at the tick the vsync before it waited for, and the frame
// after the last vsync at that vsync's tick.
TEST(LiveFlash, WhiteIsUpForExactlyItsRetraces)
{
    run_result r = run_on_xvfb("flash");
    ASSERT_EQ(r.status, 0) << r.output;
    int period = r.values["frame_period_us"];
    ASSERT_GT(period, 5000) << r.output;
    // A quarter period of slack for the drawing and the scheduler; a flash a
    // period too long is far outside it.
    EXPECT_NEAR(r.values["white_up_us"], 2 * period, period / 4) << r.output;
}

// F11, Alt+Enter and P (pressed twice) are the viewer's: a wait on a cue that
// never comes goes on through all of them, key[] never shows them, and the T
// sent last, 2.8 s after the start, ends it.
TEST(LiveViewerKeys, DoNotReachTheShow)
{
    run_result r = run_on_xvfb("viewer_keys");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GE(r.values["released_after_ms"], 2700) << r.output;
    EXPECT_EQ(r.values["viewer_key_in_key_array"], 0) << r.output;
    EXPECT_EQ(r.values["t_held_or_seen"], 1) << r.output;
}

// P stops the frames and the timer procs (the music's clock) together, for
// the 1.5 s between the presses (150 calls of the 10-ms proc); after the
// resume frames come at the usual pace, with no burst, and the procs do not
// make up for the pause.
TEST(LivePause, HoldsFramesAndTimerThenGoesOnWithoutCatchingUp)
{
    run_result r = run_on_xvfb("pause");
    ASSERT_EQ(r.status, 0) << r.output;
    int frame_us = r.values["frame_us_before_pause"];
    ASSERT_GT(frame_us, 5000) << r.output;
    EXPECT_GE(r.values["pause_ms"], 1300) << r.output;
    // Up to a frame before the pause and a frame after it run on the timer.
    EXPECT_LE(r.values["timer_calls_while_paused"], 2 * frame_us / 10000 + 2) << r.output;
    EXPECT_LE(r.values["frames_in_500ms_after_resume"], 500000 / frame_us + 1) << r.output;
    EXPECT_GE(r.values["frames_in_500ms_after_resume"], 500000 / frame_us - 3) << r.output;
    EXPECT_LE(r.values["timer_calls_in_500ms_after_resume"], 52) << r.output;
}

class LiveSignals : public ::testing::TestWithParam<const char *> {};

TEST_P(LiveSignals, HoldEscAndPressAKeyInsteadOfKilling)
{
    run_result r = run_on_xvfb(std::string("signal ") + GetParam());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::map<std::string, int> want = {{"alive", 1}, {"esc_held", 1}, {"pressed", 1}, {"esc_still_held", 1}};
    EXPECT_EQ(r.values, want) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Quit, LiveSignals, ::testing::Values("INT", "TERM", "HUP"),
                         [](const auto &info) { return std::string(info.param); });

struct no_display_case {
    const char *name;
    const char *env;
};

const no_display_case no_display_cases[] = {
    {"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
    {"UnknownVideoDriver", "env SDL_VIDEODRIVER=nonesuch"},
    {"DummyVideoDriver", "env SDL_VIDEODRIVER=dummy"},
    {"X11WithoutAServer", "env DISPLAY=:4321 SDL_VIDEODRIVER=x11"},
};

class NoWindow : public ::testing::TestWithParam<no_display_case> {};

TEST_P(NoWindow, SetGfxModeFailsCleanlyAndSilently)
{
    run_result r = run(std::string(GetParam().env) + " " + LIVE_PROBE + " fail");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoWindow, ::testing::ValuesIn(no_display_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
