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

#include "platform/offline.h"
#include "platform/sound.h"

extern char **environ;

namespace {

constexpr int WIDTH = 320, HEIGHT = 200;

pid_t ffmpeg_pid = -1;
int video_fd = -1;
bool write_failed = false;

// The sound goes through a second pipe, written by a thread of its own: ffmpeg
// reads its inputs at its own pace, and a blocked sound pipe must never stop
// the frames (nor the other way round).
struct sound_pipe {
    int fd = -1;
    std::vector<uint8_t> queue;
    bool closing = false, failed = false;
    std::mutex lock;
    std::condition_variable wake;
    std::thread writer;
} sound;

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

void sound_writer()
{
    std::vector<uint8_t> block;
    for (;;) {
        {
            std::unique_lock<std::mutex> g(sound.lock);
            sound.wake.wait(g, [] { return !sound.queue.empty() || sound.closing; });
            if (sound.queue.empty())
                break;
            block.swap(sound.queue);
        }
        if (!write_all(sound.fd, block.data(), block.size())) {
            std::lock_guard<std::mutex> g(sound.lock);
            sound.failed = true;
            sound.queue.clear();
        }
        block.clear();
    }
    close(sound.fd);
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
    const std::string size = std::to_string(WIDTH) + "x" + std::to_string(HEIGHT);
    const std::string rate = std::to_string(FRAME_RATE);
    const std::string mix_rate = std::to_string(MIX_RATE);
    const char *filter = native ? "setsar=5/6" : "scale=1600:1200:flags=neighbor,setsar=1";
    std::vector<std::string> args = {
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
        "-f", "rawvideo", "-pixel_format", "bgr0", "-video_size", size, "-framerate", rate,
        "-i", "pipe:0",
        "-f", "u8", "-ar", mix_rate, "-ac", "2", "-i", "pipe:3",
        "-vf", filter, "-pix_fmt", "yuv420p", file};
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
    signal(SIGPIPE, SIG_IGN);       // a dying ffmpeg shows as a failed write
    video_fd = vpipe[1];
    sound.fd = apipe[1];
    sound.writer = std::thread(sound_writer);
    return true;
}

void video_frame(const uint32_t *pixels)
{
    if (!write_failed)
        write_failed = !write_all(video_fd, reinterpret_cast<const uint8_t *>(pixels),
                                  size_t(WIDTH) * HEIGHT * 4);
}

void video_sound(const uint8_t *samples, size_t bytes)
{
    {
        std::lock_guard<std::mutex> g(sound.lock);
        if (!sound.failed)
            sound.queue.insert(sound.queue.end(), samples, samples + bytes);
    }
    sound.wake.notify_one();
}

bool video_close(std::string &err)
{
    close(video_fd);
    {
        std::lock_guard<std::mutex> g(sound.lock);
        sound.closing = true;
    }
    sound.wake.notify_one();
    sound.writer.join();
    int status = 0;
    waitpid(ffmpeg_pid, &status, 0);
    if (write_failed || sound.failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err = "ffmpeg failed to write the video";
        return false;
    }
    return true;
}
