// The real program on the X display of x_screen.h, started as a viewer starts
// it: "32" typed at its prompt, the music playing in real time on SDL's dummy
// audio device. Screenshots taken in the first three scenes show those
// scenes; Esc held brings the show to its farewell within a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/farewell.h"
#include "core/music.h"
#include "core/run_process.h"
#include "core/show_dir.h"
#include "core/x_screen.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/offline.h"
#include "scenes/frame.h"

namespace {

using clock_type = std::chrono::steady_clock;
using seconds = std::chrono::duration<double>;

constexpr int LAST_POSITION_SEEN = 16;

// Seconds from the start of the song to the start of each position, from the
// module itself played on the virtual clock.
std::vector<double> position_starts(int last)
{
    std::vector<double> starts{0.0};
    gfx_use_offline({}, {});
    allegro_init();
    install_timer();
    music_setup();
    music_open();
    music_load((MEDIA / "qelm.xm").c_str());
    music_play();
    for (long frame = 0; int(starts.size()) <= last && frame < 600L * frame_rate(); frame++) {
        vsync();
        while (mp_sngpos >= int(starts.size()))
            starts.push_back(double(gfx_virtual_frame()) / frame_rate());
    }
    music_close();
    allegro_exit();
    return starts;
}

// The share of the screen's pixels that equal the picture's; its mask-coloured
// pixels count as black, the frame's background where the picture is masked.
double likeness(const std::vector<uint32_t> &screen, const char *file)
{
    PALETTE pal;
    BITMAP *pic = load_pcx((MEDIA / file).c_str(), pal);
    if (!pic || screen.size() != size_t(SCREEN_PIXELS))
        return 0.0;
    int same = 0;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            uint32_t p = row32(pic, y)[x] & 0xFFFFFF;
            same += screen[y * SCREEN_W + x] == (p == uint32_t(MASK_COLOR_32) ? 0 : p);
        }
    destroy_bitmap(pic);
    return double(same) / SCREEN_PIXELS;
}

}  // namespace

TEST(LiveShow, ShowsItsFirstScenesOnTheMusicAndEndsOnEsc)
{
    ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    std::vector<double> at = position_starts(LAST_POSITION_SEEN);
    ASSERT_GT(at.size(), size_t(LAST_POSITION_SEEN)) << "the module is shorter than the first scenes";
    set_color_depth(32);

    show_dir dir;
    process_run run = viewer_run(dir);
    run.timeout_seconds = unsigned(at[LAST_POSITION_SEEN]) + 120;
    running_process show = start_process(run);

    // The title appears when the music starts: that is the song's time 0.
    double title = 0;
    auto give_up = clock_type::now() + seconds(60);
    auto title_shown = [&] {
        return (title = likeness(screenshot_at_picture_pixels(dir.dir.path), "n_yoz_de.pcx")) >= 0.7;
    };
    while (clock_type::now() < give_up && !title_shown())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto song_start = clock_type::now();
    EXPECT_GE(title, 0.7) << "no title picture on the screen";

    auto screen_at = [&](double second) {
        std::this_thread::sleep_until(song_start + std::chrono::duration_cast<clock_type::duration>(seconds(second)));
        return screenshot_at_picture_pixels(dir.dir.path);
    };
    // The earth turns before the still beams in position 4; the still bullet
    // picture opens the spiral scene and stays until position 16 begins.
    EXPECT_GE(likeness(screen_at((at[3] + at[5]) / 2), "n_phaser0.pcx"), 0.3) << "no phasers in position 4";
    EXPECT_GE(likeness(screen_at((at[15] + at[16]) / 2), "n_bull_1.pcx"), 0.9) << "no bullet in position 15";

    xdotool("mousemove 800 600");
    xdotool("keydown Escape");
    auto esc = clock_type::now();
    process_result r = finish_process(show);
    double took = seconds(clock_type::now() - esc).count();
    xdotool("keyup Escape");
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(took, 5.0) << "Esc held took long to reach the farewell";
    std::string farewell = farewell_text();
    ASSERT_GE(r.out.size(), farewell.size());
    EXPECT_EQ(r.out.substr(r.out.size() - farewell.size()), farewell);
}
