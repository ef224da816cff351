#include "capture/timeline.h"

#include <cstdio>

#include "capture/rgb_crc.h"
#include "core/screen.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/pixel_formats.h"

// A 32-bit screen is read in place. Other depths, and the black before the
// show sets its mode, go through bands of converted rows that stay in the cache.
uint32_t screen_crc(const BITMAP *screen)
{
    if (screen && screen->depth == 32)
        return rgb_crc32(0, screen->line[0], bitmap_pitch(screen), SCREEN_W, SCREEN_H);
    constexpr int BAND_ROWS = 8;
    constexpr int ROW_BYTES = SCREEN_W * sizeof(uint32_t);
    static_assert(SCREEN_H % BAND_ROWS == 0);
    uint32_t band[BAND_ROWS * SCREEN_W] = {};
    uint32_t crc = 0;
    for (int y = 0; y < SCREEN_H; y += BAND_ROWS) {
        if (screen)
            bitmap_band_to_rgb32(screen, y, BAND_ROWS, reinterpret_cast<unsigned char *>(band), ROW_BYTES);
        crc = rgb_crc32(crc, band, ROW_BYTES, SCREEN_W, BAND_ROWS);
    }
    return crc;
}

timeline_writer::timeline_writer(int output_id) : out(output_id) { out.text("frame,time,position,row,crc32\n"); }

void timeline_writer::frame(long frame, int pos, int row, const BITMAP *screen)
{
    // Frame f is on screen from f / rate s on; integer arithmetic keeps the six decimals exact.
    frame_at(frame, frame * 1000000LL / frame_rate(), pos, row, screen);
}

void timeline_writer::frame_at(long frame, int64_t micros, int pos, int row, const BITMAP *screen)
{
    char line[96];
    int n = std::snprintf(line, sizeof line, "%ld,%lld.%06lld,%d,%d,0x%08x\n", frame, (long long)(micros / 1000000),
                          (long long)(micros % 1000000), pos, row, screen_crc(screen));
    out.write(line, size_t(n));
}
