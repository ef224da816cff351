// The timing a module should play with, worked out from its header and its
// speed and tempo commands alone: a tick lasts 2.5 / tempo seconds, a row
// `speed` ticks, and a command takes effect from the tick of its own row. Used
// as the reference for the player on the virtual clock.
#pragma once

#include "xm_writer.h"

#include <vector>

struct row_start {
    int position, row;
    long sample;  // sample frame at which the row's first tick is mixed
    int bpm;      // tempo in effect on the row
};

// Every row of the song in playing order, then the position past the end
// (the order list's length, row 0) at the sample where the song ends.
std::vector<row_start> song_schedule(const xm_module &m, int mix_rate);

// What the player shows once `mixed` sample frames are mixed: the last row
// whose first tick lies before that point.
row_start shown_after(const std::vector<row_start> &schedule, long mixed);
