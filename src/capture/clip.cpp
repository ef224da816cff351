/*
 * Tests whether a cue has come: by frame number when that is not negative, otherwise by song
 * position and then row.
 */
#include "capture/clip.h"

bool song_reached(int pos, int row, int cue_pos, int cue_row)
{
    return pos > cue_pos || (pos == cue_pos && row >= cue_row);
}

bool moment_reached(const moment &m, long frame, int pos, int row)
{
    return m.frame >= 0 ? frame >= m.frame : song_reached(pos, row, m.pos, m.row);
}
