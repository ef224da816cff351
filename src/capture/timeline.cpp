#include "capture/timeline.h"

#include <libdeflate.h>

#include <bit>
#include <cstdio>

#include "core/screen.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/pixel_formats.h"

static_assert(std::endian::native == std::endian::little, "the CRC reads the pixels as little-endian words");

// Row by row through one row of converted pixels, which stays in the cache:
// the screen is read once and no converted copy of it is made.
uint32_t screen_crc(const BITMAP *screen)
{
    constexpr size_t ROW_BYTES = SCREEN_W * sizeof(uint32_t);
    uint32_t row[SCREEN_W] = {};  // black until the show has set its mode
    uint32_t crc = 0;
    for (int y = 0; y < SCREEN_H; y++) {
        if (screen)
            bitmap_band_to_rgb32(screen, y, 1, reinterpret_cast<unsigned char *>(row), int(ROW_BYTES));
        crc = libdeflate_crc32(crc, row, ROW_BYTES);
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
