// The clip: the frames from --from up to, not including, --to, and the sound
// of exactly those frames. Frame f ends at sample frame floor((f + 1) x 22050 / N)
// at N frames a second, so a clip's sound is cut at the same samples as in a whole run.
#pragma once

#include "capture/options.h"

// True when `m` has come at frame `frame`, shown at song position `pos`, row `row`:
// the frame itself, or the first frame at or after the position and row.
bool moment_reached(const moment &m, long frame, int pos, int row);

// Sample frames mixed by the end of the first `frames` frames.
long samples_by_frame(long frames);
