/*
 * Runs ffmpeg as a child process with one pipe per stream. start spawns it with the read ends as
 * its descriptors and gives each write end to a pipe_writer; put queues data there; finish ends
 * the writers and then collects the exit status. put and finish rely on the pipes and pid that a
 * successful start leaves behind. Stream errors and a bad exit status are worded by failure, which
 * names the output.
 */
#include "capture/ffmpeg.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "capture/outputs.h"
#include "core/screen.h"

// The header spells the size out as 320 * 200 * 4; this stops the build if the screen's dimensions
// change without it.
static_assert(SCREEN_FRAME_BYTES == size_t(SCREEN_PIXELS) * 4);

extern char **environ;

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
        // An empty PATH entry (end == start) is skipped, as its candidate would be /ffmpeg in the
        // root directory.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> ffmpeg_screen_input(int rate)
{
    const std::string size = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H);
    // On a little-endian machine a 0x00RRGGBB pixel lies in memory as the bytes B, G, R, 0, which
    // ffmpeg calls bgr0.
    return {"-hide_banner",
            "-loglevel",
            "error",
            "-nostdin",
            "-y",
            "-probesize",
            "32",
            "-analyzeduration",
            "0",
            "-f",
            "rawvideo",
            "-pixel_format",
            "bgr0",
            "-video_size",
            size,
            "-framerate",
            std::to_string(rate),
            "-i",
            "pipe:0"};
}

namespace {

// Whether the file system that `file` is on has no room left (for an
// unprivileged user: root's reserve does not count).
bool no_space_left(const std::string &file)
{
    // Less than 1 MiB free counts as full. If statvfs itself fails the answer is false, and the
    // message keeps its plain reason.
    constexpr unsigned long long ROOM = 1 << 20;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0: dir is empty and "." is
    // asked instead. "out/a.webm" gives "out/".
    std::string dir = file.substr(0, file.find_last_of('/') + 1);
    struct statvfs fs;
    return statvfs(dir.empty() ? "." : dir.c_str(), &fs) == 0 && (unsigned long long)fs.f_bavail * fs.f_frsize < ROOM;
}

}  // namespace

// ffmpeg's failures are a broken pipe or an exit status: said of the file it
// writes, and a full disk named as such.
std::string ffmpeg_process::failure(const std::string &what) const
{
    return "cannot write " + output_target(output) + ": " +
           (no_space_left(output_path(output)) ? "no space left on the device (" + what + ")" : what);
}

bool ffmpeg_process::start(const std::vector<std::string> &args, const std::vector<size_t> &limits, int output_id,
                           std::string &err)
{
    output = output_id;
    std::vector<std::string> words = {"ffmpeg"};
    words.insert(words.end(), args.begin(), args.end());
    // argv points into the strings of words, so words must stay unchanged until the spawn.
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<int> ours, theirs;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (size_t i = 0; i < limits.size(); i++) {
        int p[2];
        // Close-on-exec keeps the child from inheriting the write ends. If it held one, its input
        // would never reach end of file.
        if (pipe2(p, O_CLOEXEC) != 0) {
            err = "cannot create the pipes to ffmpeg";
            return false;
        }
        // Stream 0 becomes descriptor 0, stream 1 becomes 3 and stream 2 becomes 4, leaving 1 and
        // 2 as they are.
        posix_spawn_file_actions_adddup2(&actions, p[0], i == 0 ? 0 : int(2 + i));
        theirs.push_back(p[0]);
        ours.push_back(p[1]);
    }
    int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's read ends closed, a write after ffmpeg has gone fails instead of filling a
    // pipe that has no reader.
    for (int fd : theirs)
        close(fd);
    if (rc != 0) {
        for (int fd : ours)
            close(fd);
        err = "cannot start ffmpeg";
        return false;
    }
    output_child(pid);
    for (size_t i = 0; i < limits.size(); i++) {
        pipes.push_back(std::make_unique<pipe_writer>());
        pipes.back()->start(ours[i], limits[i]);
    }
    return true;
}

void ffmpeg_process::put(size_t i, const void *data, size_t bytes)
{
    if (!pipes[i]->put(static_cast<const uint8_t *>(data), bytes))
        run_abort(failure(pipes[i]->error()));
}

bool ffmpeg_process::finish(std::string &err)
{
    bool written = true;
    for (auto &p : pipes)  // every stream is finished, whatever the others did
        if (!p->finish() && written) {
            written = false;
            err = failure(p->error());
        }
    int status = 0;
    // The wait comes after the streams have ended, since ffmpeg may read until end of file before
    // it exits.
    waitpid(pid, &status, 0);
    output_child_ended(pid);
    // The exit status is reported only if no stream failed, so the first error is the one kept.
    if (written && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        written = false;
        err = failure("ffmpeg failed");
    }
    return written;
}
