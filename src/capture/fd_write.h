// Writing all of a buffer into a descriptor that may be non-blocking (a pipe
// to ffmpeg, a FIFO): a reader that takes nothing for STALL_SECONDS ends the
// write, so a stalled or absent reader cannot hold the run for ever.
#pragma once

#include <cstddef>

constexpr int STALL_SECONDS = 30;

// 0 when everything is written, else the errno of the failure: ETIMEDOUT for
// a reader that took nothing for STALL_SECONDS.
int write_within_stall(int fd, const void *data, size_t bytes);
