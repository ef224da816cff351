/*
 * Holds the rate in one plain static and converts frames to samples.
 */
#include "platform/frame_rate.h"

#include <cstdint>

#include "platform/sound.h"

namespace {
int rate = DEFAULT_FRAME_RATE;
}  // namespace

int frame_rate() { return rate; }

bool set_frame_rate(int fps)
{
    if (fps < MIN_FRAME_RATE || fps > MAX_FRAME_RATE)
        return false;
    rate = fps;
    return true;
}

// Multiplies in 64 bits, since long may have 32.
long sample_frames_at(long frames, int fps) { return long(int64_t(frames) * MIX_RATE / fps); }
