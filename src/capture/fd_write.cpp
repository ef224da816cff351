#include "capture/fd_write.h"

#include <cerrno>
#include <cstdint>

#include "platform/os/process.h"

int write_within_stall(int fd, const void *data, size_t bytes)
{
    switch (pipe_write_all(fd, static_cast<const uint8_t *>(data), bytes, STALL_SECONDS * 1000)) {
    case pipe_write_result::written:
        return 0;
    case pipe_write_result::stalled:
        return ETIMEDOUT;
    case pipe_write_result::broken:
        break;
    }
    return errno ? errno : EIO;
}
