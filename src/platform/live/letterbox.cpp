/*
 * Fits a 4:3 picture into an output size and chooses a window size, multiplying in 64 bits.
 */
#include "live.h"

#include <algorithm>
#include <cstdint>

view_rect letterbox_4_3(int out_w, int out_h)
{
    if (int64_t(out_w) * 3 >= int64_t(out_h) * 4) {
        // Adding 1 rounds to nearest: height 200 gives 801 / 3 = 267.
        int w = int((int64_t(out_h) * 4 + 1) / 3);
        return {(out_w - w) / 2, 0, w, out_h};
    }
    int h = int((int64_t(out_w) * 3 + 2) / 4);
    return {0, (out_h - h) / 2, out_w, h};
}

view_rect windowed_size(int desktop_w, int desktop_h)
{
    constexpr int UNIT_W = 320, UNIT_H = 240, PERCENT = 80;
    int fit_w = int(int64_t(desktop_w) * PERCENT / 100 / UNIT_W);
    int fit_h = int(int64_t(desktop_h) * PERCENT / 100 / UNIT_H);
    // A 1920x1080 desktop fits 4 across, 3 down: 960x720.
    int times = std::max(1, std::min(fit_w, fit_h));
    return {0, 0, times * UNIT_W, times * UNIT_H};
}
