/*
 * Repeats write until the buffer is used up, and waits in poll only while the descriptor is full,
 * so the stall limit applies to each wait and not to the whole buffer.
 */
#include "capture/fd_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

int write_within_stall(int fd, const void *data, size_t bytes)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    while (bytes > 0) {
        ssize_t w = write(fd, p, bytes);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd ready = {fd, POLLOUT, 0};
            int r = poll(&ready, 1, STALL_SECONDS * 1000);
            if (r == 0)
                return ETIMEDOUT;
            if (r < 0 && errno != EINTR)
                return errno;
            continue;
        }
        // A write that takes nothing without an error is reported as EIO, as retrying it could
        // loop for ever.
        if (w <= 0)
            return w < 0 ? errno : EIO;
        p += w;
        bytes -= size_t(w);
    }
    return 0;
}
