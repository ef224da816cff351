// The progress line on standard error (only when it is a terminal): the
// stage, where the show is, and the time left for the whole job, encoding
// included; and the summary line at the end.
#pragma once

#include "capture/options.h"

enum class stage { fast_forward, recording, encoding };

// `encoding` when a video or preview is made: its frames cost far more than the others.
void progress_begin(const capture_options &o, bool encoding);
// After each frame: the frame number, where the song is, and whether the frame went into the clip.
void progress_update(long frame, int pos, int row, bool recorded);
// The show has ended; only the encoders' work is left.
void progress_encoding();
void progress_end(long frames);
