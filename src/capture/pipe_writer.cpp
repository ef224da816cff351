#include "capture/pipe_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/process.h"

namespace {

std::string write_all(int fd, const uint8_t *p, size_t n)
{
    switch (pipe_write_all(fd, p, n, STALL_SECONDS * 1000)) {
    case pipe_write_result::written:
        return "";
    case pipe_write_result::stalled:
        return "ffmpeg has read nothing for " + std::to_string(STALL_SECONDS) + " s";
    case pipe_write_result::broken:
        break;
    }
    return std::string("ffmpeg stopped reading (") + std::strerror(errno) + ")";
}

}  // namespace

void pipe_writer::start(int pipe_fd, size_t queue_limit)
{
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
