// A moment of the show, as a viewer names one: a frame number, a song position
// and row such as 52:0, or a time M:SS.s. The capture's --from, --to and
// --still take one, and so does the web page's link to a moment.
#pragma once

#include <string>

// Virtual frame `frame`, or (when frame < 0) the first frame at or after song
// position `pos`, row `row`. A time M:SS.s is kept in `ms` until the frame
// rate is known (time_to_frame), then turned into its frame.
struct moment {
    long frame = -1;
    int pos = 0, row = 0;
    long ms = -1;
    std::string text;  // as given, for messages
};

// Parses WHEN: a frame number, POS:ROW, or a time M:SS.s; empty on success.
std::string parse_moment(const std::string &when, moment &m);

// Turns a time into the frame it falls in at `fps` frames a second.
void time_to_frame(moment &m, int fps);

// True when the song at position `pos`, row `row` has reached `cue_pos`, `cue_row`.
bool song_reached(int pos, int row, int cue_pos, int cue_row);

// True when `m` has come at frame `frame`, shown at song position `pos`, row `row`:
// the frame itself, or the first frame at or after the position and row.
bool moment_reached(const moment &m, long frame, int pos, int row);

// A whole number of at least 0 and nothing else.
bool parse_count(const std::string &s, long &v);
