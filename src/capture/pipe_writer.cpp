/*
 * Feeds a pipe from a queue so that the producer seldom waits for the reader. put appends under
 * the lock, while drain, on its own thread, takes the whole queue and writes it with the lock
 * released. One condition variable serves both directions: data or closing wakes drain, room or a
 * failure wakes put. finish may be called once after start; the destructor calls it if nobody has.
 */
#include "capture/pipe_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "capture/fd_write.h"

namespace {

std::string stream_failure(int error)
{
    if (error == ETIMEDOUT)
        return "ffmpeg has read nothing for " + std::to_string(STALL_SECONDS) + " s";
    return std::string("ffmpeg stopped reading (") + std::strerror(error) + ")";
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
            // Closing alone does not end the loop while data is queued; dropped does.
            if (queue.empty() || dropped)
                break;
            // The swap empties the queue at once, so put can refill it during a slow write.
            block.swap(queue);
        }
        changed.notify_all();
        int error = write_within_stall(fd, block.data(), block.size());
        block.clear();
        if (error) {
            std::lock_guard<std::mutex> g(lock);
            failure = stream_failure(error);
            break;
        }
    }
    close(fd);
    changed.notify_all();
}

bool pipe_writer::put(const uint8_t *data, size_t bytes)
{
    std::unique_lock<std::mutex> g(lock);
    // Room is tested before adding, so a block goes in whole: with a limit of 100 and 99 queued,
    // 50 more bytes make 149.
    changed.wait(g, [this] { return limit == 0 || queue.size() < limit || !failure.empty(); });
    if (!failure.empty())
        return false;
    queue.insert(queue.end(), data, data + bytes);
    g.unlock();
    changed.notify_all();
    return true;
}

pipe_writer::~pipe_writer()
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> g(lock);
        dropped = true;
    }
    finish();
}

bool pipe_writer::finish()
{
    {
        std::lock_guard<std::mutex> g(lock);
        closing = true;
    }
    changed.notify_all();
    thread.join();
    // The join has ended the thread that sets failure, so no lock is needed.
    return failure.empty();
}

std::string pipe_writer::error()
{
    std::lock_guard<std::mutex> g(lock);
    return failure;
}
