#include "capture/clip.h"

bool moment_reached(const moment &m, long frame, int pos, int row)
{
    if (m.frame >= 0)
        return frame >= m.frame;
    return pos > m.pos || (pos == m.pos && row >= m.row);
}
