// One stream into a child process, written by a thread of its own. ffmpeg
// reads its inputs at its own pace (at start it reads some of each in turn),
// so no stream may wait on another: the show waits only when a bounded
// queue is full. A reader that takes nothing for STALL_SECONDS fails the stream.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class pipe_writer {
public:
    pipe_writer() = default;
    pipe_writer(const pipe_writer &) = delete;
    pipe_writer &operator=(const pipe_writer &) = delete;
    // A stream never finished (the run ends early, at exit) drops what is
    // queued and waits for its thread: a thread alive at exit would abort.
    ~pipe_writer();
    // Starts writing into `fd` (which it closes at the end); `limit` bytes
    // queued at most, 0 = no limit.
    void start(int fd, size_t limit);
    // Queues the data; false once the stream has failed (see error()).
    bool put(const uint8_t *data, size_t bytes);
    // Ends the stream once everything queued is written; false if it failed.
    bool finish();
    std::string error();

private:
    void drain();
    int fd = -1;
    size_t limit = 0;
    std::vector<uint8_t> queue;
    bool closing = false;
    bool dropped = false;  // what is queued is not written any more
    std::string failure;
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread;
};
