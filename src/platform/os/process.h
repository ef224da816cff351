// Child programs fed through pipes, and where this program lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A started child: its process id, or its process handle on Windows.
using child_id = intptr_t;

// The full name of program `name` ("ffmpeg": ffmpeg.exe on Windows, looked
// for next to this program first) on the PATH, or "" when there is none.
std::string program_find(const std::string &name);

// The directory this program's own file is in ("" when unknown).
std::string program_directory();

// Starts `path` with `args` (without the program name) and `streams` pipes
// into it: the first is its standard input, the others its descriptors 3,
// 4, ... Our ends go into `writers`, in that order, for writing. False with
// `err` set when it cannot start.
bool child_start(const std::string &path, const std::vector<std::string> &args, size_t streams,
                 std::vector<int> &writers, child_id &child, std::string &err);

// Waits for the child to end: its exit status, or -1 when a signal ended it.
int child_wait(child_id child);

// Ends the child at once, with its process group when it leads one; safe in
// a signal handler.
void child_kill(child_id child);

// Whether this system can copy the running program (fork): POSIX only.
bool program_can_fork();

// fork(), the child leading a process group of its own: 0 in the child, the
// child in the parent, -1 when it cannot (always on Windows).
child_id program_fork_group();

// The children of ended children come to this process to be reaped (Linux's
// subreaper); children_reap_all() waits for every child left. Safe in a
// signal handler.
void children_adopt_orphans();
void children_reap_all();

// Outcome of writing into a pipe: everything written, or the reader took
// nothing for the whole wait, or the reader has gone (the reason in errno).
enum class pipe_write_result { written, stalled, broken };

// Writes everything into pipe `fd`, waiting at most `stall_ms` each time the
// reader takes nothing.
pipe_write_result pipe_write_all(int fd, const uint8_t *data, size_t bytes, int stall_ms);
