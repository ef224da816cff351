// The real program on the X display of x_screen.h: typing 32 shows the title
// full-screen; a key press and Esc held bring it to the farewell text and
// status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/farewell.h"
#include "platform/gfx.h"
#include "run_process.h"
#include "show_dir.h"
#include "x_screen.h"

namespace {

struct rect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where the scene stamps its shots; the rest of the title never changes.
const rect SHOTS[] = {{210, 10, 90, 90}, {100, 100, 90, 90}};

std::vector<uint32_t> title_picture()
{
    set_color_depth(32);
    PALETTE pal;
    BITMAP *title = load_pcx((MEDIA / "n_yoz_de.pcx").c_str(), pal);
    std::vector<uint32_t> pixels(320 * 200);
    if (title) {
        bitmap_to_rgb32(title, pixels.data());
        destroy_bitmap(title);
    }
    return pixels;
}

// Title pixels outside the shot regions that the screen does not show.
size_t title_mismatches(const std::vector<uint32_t> &screen, const std::vector<uint32_t> &title)
{
    if (screen.size() != title.size())
        return title.size();
    size_t wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (!SHOTS[0].contains(x, y) && !SHOTS[1].contains(x, y))
                wrong += screen[size_t(y) * 320 + x] != title[size_t(y) * 320 + x];
    return wrong;
}

}  // namespace

TEST(LiveProgram, TitleFullScreenThenKeyAndEscRunThroughToTheFarewell)
{
    ASSERT_EQ(media_files(), 33u) << "the generated media belong in " << MEDIA;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    show_dir dir;
    running_process show = start_process(viewer_run(dir));

    const std::vector<uint32_t> title = title_picture();
    size_t wrong = title.size();
    for (int attempt = 0; attempt < 60 && wrong != 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        wrong = title_mismatches(screenshot_at_picture_pixels(dir.dir.path), title);
    }
    EXPECT_EQ(wrong, 0u) << "title pixels not on the screen";

    xdotool("mousemove 800 600");
    xdotool("key space");
    xdotool("keydown Escape");
    process_result r = finish_process(show);
    xdotool("keyup Escape");
    EXPECT_EQ(r.status, 0);
    std::string farewell = farewell_text();
    ASSERT_GE(r.out.size(), farewell.size());
    EXPECT_EQ(r.out.substr(r.out.size() - farewell.size()), farewell);
}
