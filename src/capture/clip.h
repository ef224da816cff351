// The clip: the frames from --from up to, not including, --to, and the sound
// of exactly those frames (offline_sample_frames), so that a clip's sound is
// cut at the same samples as in a whole run.
#pragma once

#include "capture/options.h"

// True when the song at position `pos`, row `row` has reached `cue_pos`, `cue_row`.
bool song_reached(int pos, int row, int cue_pos, int cue_row);

// True when `m` has come at frame `frame`, shown at song position `pos`, row `row`:
// the frame itself, or the first frame at or after the position and row.
bool moment_reached(const moment &m, long frame, int pos, int row);
