#include "capture/clip.h"

#include "platform/frame_rate.h"
#include "platform/sound.h"

bool moment_reached(const moment &m, long frame, int pos, int row)
{
    if (m.frame >= 0)
        return frame >= m.frame;
    return pos > m.pos || (pos == m.pos && row >= m.row);
}

long samples_by_frame(long frames) { return frames * MIX_RATE / frame_rate(); }
