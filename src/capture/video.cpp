#include "capture/video.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/frame_rate.h"
#include "platform/sound.h"

extern char **environ;

#include "core/screen.h"

namespace {

constexpr size_t FRAME_BYTES = size_t(SCREEN_PIXELS) * 4;
constexpr size_t FRAMES_AHEAD = 128;  // video frames queued for ffmpeg at most

// One stream into ffmpeg, written by a thread of its own. ffmpeg reads its two
// inputs at its own pace (at start it reads some of each in turn), so neither
// stream may wait on the other: the show only ever waits when the video
// queue is full, and the sound, small as it is, is never held back.
struct pipe_writer {
    int fd = -1;
    size_t limit = 0;  // bytes queued at most; 0 = no limit
    std::vector<uint8_t> queue;
    bool closing = false, failed = false;
    std::mutex lock;
    std::condition_variable changed;
    std::thread thread;
};

pid_t ffmpeg_pid = -1;
pipe_writer video, sound;

bool write_all(int fd, const uint8_t *p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

void drain(pipe_writer *w)
{
    std::vector<uint8_t> block;
    for (;;) {
        {
            std::unique_lock<std::mutex> g(w->lock);
            w->changed.wait(g, [w] { return !w->queue.empty() || w->closing; });
            if (w->queue.empty())
                break;
            block.swap(w->queue);
        }
        w->changed.notify_all();
        bool ok = write_all(w->fd, block.data(), block.size());
        block.clear();
        if (!ok) {
            std::lock_guard<std::mutex> g(w->lock);
            w->failed = true;
            break;
        }
    }
    close(w->fd);
    w->changed.notify_all();
}

void start(pipe_writer &w, int fd, size_t limit)
{
    w.fd = fd;
    w.limit = limit;
    w.thread = std::thread(drain, &w);
}

void put(pipe_writer &w, const uint8_t *data, size_t bytes)
{
    std::unique_lock<std::mutex> g(w.lock);
    w.changed.wait(g, [&w] { return w.limit == 0 || w.queue.size() < w.limit || w.failed; });
    if (!w.failed)
        w.queue.insert(w.queue.end(), data, data + bytes);
    g.unlock();
    w.changed.notify_all();
}

// Ends the stream; false if any of it could not be written.
bool finish(pipe_writer &w)
{
    {
        std::lock_guard<std::mutex> g(w.lock);
        w.closing = true;
    }
    w.changed.notify_all();
    w.thread.join();
    return !w.failed;
}

}  // namespace

bool ffmpeg_available()
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/ffmpeg";
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool video_open(const std::string &file, bool native, std::string &err)
{
    int vpipe[2], apipe[2];
    if (pipe2(vpipe, O_CLOEXEC) != 0 || pipe2(apipe, O_CLOEXEC) != 0) {
        err = "cannot create the pipes to ffmpeg";
        return false;
    }
    const std::string size = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H);
    const std::string rate = std::to_string(frame_rate());
    const std::string mix_rate = std::to_string(MIX_RATE);
    const char *filter = native ? "setsar=5/6" : "scale=1600:1200:flags=neighbor,setsar=1";
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                     // Both inputs are fully described here: ffmpeg need not read ahead to
                                     // probe them, which it would otherwise do one input after the other.
                                     "-probesize", "32", "-analyzeduration", "0", "-f", "rawvideo", "-pixel_format",
                                     "bgr0", "-video_size", size, "-framerate", rate, "-i", "pipe:0", "-probesize",
                                     "32", "-analyzeduration", "0", "-f", "u8", "-ar", mix_rate, "-ac", "2", "-i",
                                     "pipe:3", "-vf", filter, "-pix_fmt", "yuv420p", file};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, vpipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, apipe[0], 3);
    int rc = posix_spawnp(&ffmpeg_pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(vpipe[0]);
    close(apipe[0]);
    if (rc != 0) {
        close(vpipe[1]);
        close(apipe[1]);
        err = "cannot start ffmpeg";
        return false;
    }
    signal(SIGPIPE, SIG_IGN);  // a dying ffmpeg shows as a failed write
    start(video, vpipe[1], FRAMES_AHEAD * FRAME_BYTES);
    start(sound, apipe[1], 0);
    return true;
}

void video_frame(const uint32_t *pixels) { put(video, reinterpret_cast<const uint8_t *>(pixels), FRAME_BYTES); }

void video_sound(const uint8_t *samples, size_t bytes) { put(sound, samples, bytes); }

bool video_close(std::string &err)
{
    bool video_written = finish(video);  // both streams are always finished
    bool sound_written = finish(sound);
    bool written = video_written && sound_written;
    int status = 0;
    waitpid(ffmpeg_pid, &status, 0);
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err = "ffmpeg failed to write the video";
        return false;
    }
    return true;
}
