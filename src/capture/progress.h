// The progress line on standard error (only when it is a terminal) and the
// summary line at the end.
#pragma once

void progress_begin();
void progress_update(long frames, int pos);
void progress_end(long frames);
