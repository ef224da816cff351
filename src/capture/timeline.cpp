#include "capture/timeline.h"

#include <zlib.h>

#include <bit>
#include <cstdio>

#include "core/screen.h"
#include "platform/frame_rate.h"

static_assert(std::endian::native == std::endian::little, "the CRC reads the pixels as little-endian words");

uint32_t screen_crc(const uint32_t *pixels)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef *>(pixels), SCREEN_PIXELS * sizeof(uint32_t)));
}

timeline_writer::timeline_writer(int output_id) : out(output_id) { out.text("frame,time,position,row,crc32\n"); }

void timeline_writer::frame(long frame, int pos, int row, const uint32_t *pixels)
{
    // Frame f is on screen from f / rate s on; integer arithmetic keeps the six decimals exact.
    frame_at(frame, frame * 1000000LL / frame_rate(), pos, row, pixels);
}

void timeline_writer::frame_at(long frame, int64_t micros, int pos, int row, const uint32_t *pixels)
{
    char line[96];
    int n = std::snprintf(line, sizeof line, "%ld,%lld.%06lld,%d,%d,0x%08x\n", frame, (long long)(micros / 1000000),
                          (long long)(micros % 1000000), pos, row, screen_crc(pixels));
    out.write(line, size_t(n));
}
