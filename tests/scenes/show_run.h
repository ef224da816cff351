// Runs the whole show offline in this process, as a viewer would start it:
// "32" typed at the depth prompt, keys from a script, every advance of the
// virtual clock reported with the song position and row it reached.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/offline.h"

struct song_state {
    int pos = 0, row = 0;
};
inline bool operator==(song_state a, song_state b) { return a.pos == b.pos && a.row == b.row; }
inline bool operator<(song_state a, song_state b) { return a.pos < b.pos || (a.pos == b.pos && a.row < b.row); }

// One advance of the virtual clock. `at_blit` is the song state when the frame
// was drawn, which is what the scene's cue test saw; `after` the state once the
// frame's music has been mixed.
struct clock_step {
    long frame;
    bool shown;
    song_state at_blit, after;
};

using step_observer = std::function<void(const BITMAP *screen, const clock_step &)>;

struct show_result {
    int status;
    std::string output;  // everything the show wrote to standard output
};

show_result run_show(const offline_keys &keys, step_observer observe);

// Holds a range to the end of any show.
constexpr long FOREVER = 1L << 30;  // frames: long has 32 bits on Windows
