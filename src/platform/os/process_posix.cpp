/*
 * Starts child programs with pipes into them, feeds those pipes and collects or kills the
 * children. child_start hands out the write ends in non-blocking mode, and pipe_write_all relies
 * on that: poll does the waiting, and a write never blocks past the stall limit. The child id is a
 * plain pid, which child_wait and child_kill take.
 */
#include "platform/os/process.h"
#include "platform/os/search_path.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

extern char **environ;

std::string program_find(const std::string &name)
{
    const char *path = std::getenv("PATH");
    return search_path_find(path ? path : "/usr/bin:/bin", ':', name,
                            [](const std::string &candidate) { return access(candidate.c_str(), X_OK) == 0; });
}

std::string program_directory()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "" : self.parent_path().string();
}

bool child_start(const std::string &path, const std::vector<std::string> &args, size_t streams,
                 std::vector<int> &writers, child_id &child, std::string &err)
{
    // argv points into these strings, so the vector must stay unchanged until the spawn is done.
    std::vector<std::string> words = {path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<int> theirs;
    writers.clear();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    bool piped = true;
    for (size_t i = 0; i < streams && piped; i++) {
        int p[2];
        // Close-on-exec leaves the child only the duplicated read ends. If it inherited a write
        // end as well, it would never see the end of its own input.
        piped = pipe2(p, O_CLOEXEC) == 0;
        if (!piped)
            break;
        // Streams 0, 1 and 2 become descriptors 0, 3 and 4, which leaves the child's output and
        // error streams as ours.
        posix_spawn_file_actions_adddup2(&actions, p[0], i == 0 ? 0 : int(2 + i));
        theirs.push_back(p[0]);
        // Non-blocking, so that a write returns what fits and the wait for
        // the reader is poll's, which has a timeout.
        fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
        writers.push_back(p[1]);
    }
    pid_t pid = -1;
    int rc = piped ? posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) : -1;
    posix_spawn_file_actions_destroy(&actions);
    // With our copies of the read ends closed, a write can fail once the child has gone.
    for (int fd : theirs)
        close(fd);
    if (rc != 0) {
        for (int fd : writers)
            close(fd);
        writers.clear();
        err = piped ? "cannot start " + path : "cannot create the pipes to " + path;
        return false;
    }
    child = pid;
    return true;
}

int child_wait(child_id child)
{
    int status = 0;
    // A signal arriving during the wait is no result, so the wait starts again.
    while (waitpid(pid_t(child), &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void child_kill(child_id child)
{
    // The negative id addresses the group. A child that leads none makes this call fail, and the
    // next one still reaches it.
    kill(-pid_t(child), SIGKILL);
    kill(pid_t(child), SIGKILL);
}

bool program_can_fork() { return true; }

child_id program_fork_group()
{
    pid_t pid = fork();
    // Parent and child both set the group, so it exists whichever of them runs first.
    if (pid == 0)
        setpgid(0, 0);
    else if (pid > 0)
        setpgid(pid, pid);
    return pid;
}

void children_adopt_orphans() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

void children_reap_all()
{
    // waitpid returns -1 when no child is left, which ends the loop.
    while (waitpid(-1, nullptr, 0) > 0) {}
}

pipe_write_result pipe_write_all(int fd, const uint8_t *p, size_t n, int stall_ms)
{
    while (n > 0) {
        pollfd ready = {fd, POLLOUT, 0};
        // The limit applies to each wait, not to the whole transfer; an interrupted wait begins
        // again in full.
        int r = poll(&ready, 1, stall_ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return pipe_write_result::stalled;
        // When the reader has gone, poll reports the pipe ready and the write fails with EPIPE.
        // SIGPIPE has to be ignored or handled for the caller to see that.
        ssize_t w = r < 0 ? -1 : write(fd, p, n);
        if (w < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (w < 0)
            return pipe_write_result::broken;
        p += w;
        n -= size_t(w);
    }
    return pipe_write_result::written;
}
