/*
 * Runs a program with fork and execv, passing its standard streams through files in a temporary
 * directory. start_process writes the input file and forks, the child sets itself up and execs,
 * and finish_process waits before it reads the output files. Because these are files and not
 * pipes, a child with much output doesn't block while nobody reads.
 */
#include "run_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string slurp(const std::filesystem::path &name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the child: redirect, set up the environment, start the program.
[[noreturn]] void exec_child(const process_run &run, const temp_dir &io)
{
    auto redirect = [](const std::filesystem::path &name, int flags, int fd) {
        int file = open(name.c_str(), flags, 0600);
        // _exit skips the exit handlers and stdio buffers copied from the parent; the caller sees
        // status 127.
        if (file < 0 || dup2(file, fd) < 0)
            _exit(127);
        close(file);
    };
    redirect(io.path / "in", O_RDONLY, STDIN_FILENO);
    redirect(io.path / "out", O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(io.path / "err", O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    // Removals come first, so a name in both lists ends up set.
    for (const std::string &name : run.unset_env)
        unsetenv(name.c_str());
    for (const auto &[name, value] : run.set_env)
        setenv(name.c_str(), value.c_str(), 1);
    // execv runs after this, so a relative program path is resolved from the new directory.
    if (!run.directory.empty() && chdir(run.directory.c_str()) != 0)
        _exit(127);
    alarm(run.timeout_seconds);  // survives exec: SIGALRM ends a hung child
    std::vector<char *> argv{const_cast<char *>(run.program.c_str())};
    for (const std::string &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(run.program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

running_process start_process(const process_run &run)
{
    running_process child;
    child.io = std::make_unique<temp_dir>();
    // The temporary stream closes with this statement, so the input is on file before the fork.
    std::ofstream(child.io->path / "in", std::ios::binary) << run.input;
    child.pid = fork();
    if (child.pid == 0)
        exec_child(run, *child.io);
    return child;
}

process_result finish_process(running_process &child)
{
    process_result result;
    int status = 0;
    // A pid of -1 would make waitpid take any child; a failed fork instead yields status -1 and
    // empty texts.
    if (child.pid < 0 || waitpid(child.pid, &status, 0) != child.pid)
        return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(child.io->path / "out");
    result.err = slurp(child.io->path / "err");
    return result;
}

process_result run_process(const process_run &run)
{
    running_process child = start_process(run);
    return finish_process(child);
}
