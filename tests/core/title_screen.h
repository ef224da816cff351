// The title as the real program shows it on the X display (x_screen.h): the
// title picture, whether the screen shows it, and the end of a run by Esc held.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/farewell.h"
#include "platform/gfx.h"
#include "run_process.h"
#include "show_dir.h"
#include "x_screen.h"

struct rect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where the scene stamps its shots; the rest of the title never changes.
inline const rect SHOTS[] = {{210, 10, 90, 90}, {100, 100, 90, 90}};

inline std::vector<uint32_t> title_picture()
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
inline size_t title_mismatches(const std::vector<uint32_t> &screen, const std::vector<uint32_t> &title)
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

// Polls the full screen for 15 s at most; the title pixels it did not show.
inline size_t wait_for_title(const show_dir &dir)
{
    const std::vector<uint32_t> title = title_picture();
    size_t wrong = title.size();
    for (int attempt = 0; attempt < 60 && wrong != 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        wrong = title_mismatches(screenshot_at_picture_pixels(dir.dir.path), title);
    }
    return wrong;
}

// Esc held until the program has ended.
inline process_result end_with_esc_held(running_process &show)
{
    xdotool("keydown Escape");
    process_result r = finish_process(show);
    xdotool("keyup Escape");
    return r;
}

// The title run as a viewer makes it: the program started, the title shown
// full-screen (checked), then a key pressed and Esc held until it has ended.
inline process_result title_then_esc(const show_dir &dir)
{
    running_process show = start_process(viewer_run(dir));
    EXPECT_EQ(wait_for_title(dir), 0u) << "title pixels not on the screen";
    xdotool("mousemove 800 600");
    xdotool("key space");
    return end_with_esc_held(show);
}

inline bool ends_with_farewell(const std::string &out)
{
    std::string farewell = farewell_text();
    return out.size() >= farewell.size() && out.compare(out.size() - farewell.size(), farewell.size(), farewell) == 0;
}
