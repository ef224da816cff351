/*
 * Forks, points the child's standard output at a pipe, and reads that pipe to its end before
 * collecting the exit status.
 */
#include "child_run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

child_result run_in_child(const std::function<void()> &body)
{
    // Text still buffered here would be copied into the child and turn up in its output.
    std::cout.flush();
    std::fflush(stdout);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return {-1, "pipe failed"};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[1]);
        body();
        std::cout.flush();
        std::fflush(stdout);
        _exit(0);
    }
    // While the parent held this end open, read would never report the end.
    close(pipe_fds[1]);
    child_result r{-1, {}};
    char chunk[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], chunk, sizeof chunk)) > 0)
        r.out.append(chunk, n);
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        r.exit_status = WEXITSTATUS(status);
    return r;
}
