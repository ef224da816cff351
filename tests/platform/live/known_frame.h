// The frame the live probe shows and the live test looks for: neighbouring
// pixels differ, so a shift or a blur by one source pixel shows, and no pixel
// is black, so the picture stands out from the letterbox bars.
#pragma once

#include "core/screen.h"
#include "platform/gfx.h"

inline void draw_known_frame(BITMAP *frame)
{
    constexpr uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xAA5500};
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            row32(frame, y)[x] = colours[(x + 3 * y + x / 5) % 7];
}
