#include "capture/pipe_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Writes everything, waiting at most STALL_SECONDS each time the reader takes nothing.
std::string write_all(int fd, const uint8_t *p, size_t n)
{
    while (n > 0) {
        pollfd ready = {fd, POLLOUT, 0};
        int r = poll(&ready, 1, STALL_SECONDS * 1000);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return "ffmpeg has read nothing for " + std::to_string(STALL_SECONDS) + " s";
        ssize_t w = r < 0 ? -1 : write(fd, p, n);
        if (w < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (w < 0)
            return std::string("ffmpeg stopped reading (") + std::strerror(errno) + ")";
        p += w;
        n -= size_t(w);
    }
    return "";
}

}  // namespace

void pipe_writer::start(int pipe_fd, size_t queue_limit)
{
    // Non-blocking, so that a write returns what fits and the wait for the
    // reader is poll's, which has a timeout.
    fcntl(pipe_fd, F_SETFL, fcntl(pipe_fd, F_GETFL) | O_NONBLOCK);
    fd = pipe_fd;
    limit = queue_limit;
    thread = std::thread(&pipe_writer::drain, this);
}

void pipe_writer::drain()
{
    std::vector<uint8_t> block;
    for (;;) {
        {
            std::unique_lock<std::mutex> g(lock);
            changed.wait(g, [this] { return !queue.empty() || closing; });
            if (queue.empty())
                break;
            block.swap(queue);
        }
        changed.notify_all();
        std::string err = write_all(fd, block.data(), block.size());
        block.clear();
        if (!err.empty()) {
            std::lock_guard<std::mutex> g(lock);
            failure = err;
            break;
        }
    }
    close(fd);
    changed.notify_all();
}

bool pipe_writer::put(const uint8_t *data, size_t bytes)
{
    std::unique_lock<std::mutex> g(lock);
    changed.wait(g, [this] { return limit == 0 || queue.size() < limit || !failure.empty(); });
    if (!failure.empty())
        return false;
    queue.insert(queue.end(), data, data + bytes);
    g.unlock();
    changed.notify_all();
    return true;
}

bool pipe_writer::finish()
{
    {
        std::lock_guard<std::mutex> g(lock);
        closing = true;
    }
    changed.notify_all();
    thread.join();
    return failure.empty();
}

std::string pipe_writer::error()
{
    std::lock_guard<std::mutex> g(lock);
    return failure;
}
