// The run's output files. A regular file (or a new name) is written into a
// unique temporary file beside it and renamed into place only when the whole
// run has succeeded; anything else that exists (a device, a FIFO) is written
// straight into and never replaced. Whatever a failed or interrupted run
// leaves is removed: on an error, on exit, and on every signal that ends the
// program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM ... then end it
// with status 128 + the signal's number; a crash or an abort cleans up and
// ends as it would). A file grown past the size limit is a failed write
// (EFBIG), not a SIGXFSZ. A FIFO without a reader, or whose reader takes
// nothing, ends the run after STALL_SECONDS.
#pragma once

#include <sys/types.h>

#include <string>

// Checks and reserves `target` for the output `what` (such as "--wav"): refuses
// a directory, a read-only file, the same file given twice and an unwritable
// directory. Returns the output's number, or -1 with `err` set.
int output_reserve(const std::string &target, const std::string &what, std::string &err);

// A working file of the run's own (`path`, not yet made), removed if the run
// fails or is interrupted; the run removes it itself once done with it.
bool output_scratch(const std::string &path, std::string &err);

// Refuses an output that is one of the files in `data_dir`, the media the run reads.
bool outputs_check_media(const std::string &data_dir, std::string &err);

const std::string &output_target(int id);  // the name as given
// The file to write: the temporary file, or the target itself when it is not a regular file.
const std::string &output_path(int id);
// Whether the target itself is written (a device, a FIFO): it cannot seek, and
// its name need not say what it holds.
bool output_written_into(int id);
// An open descriptor for writing output_path(id) (opened at the first call); -1 with `err` set.
int output_fd(int id, std::string &err);
// Closes the descriptor (flushed to disk for a temporary file); false with `err` set.
bool output_close(int id, std::string &err);

// "cannot write TARGET: REASON" for output `id`, REASON from errno.
std::string output_error(int id);

// A child process writing an output: it is stopped when the run is abandoned,
// with its process group when it leads one.
void output_child(pid_t pid);
void output_child_ended(pid_t pid);  // waited for: never to be signalled again

// Moves every temporary file into place once each target is checked again;
// false with `err` set, and no file replaced, when one cannot be.
bool outputs_commit(std::string &err);

// Removes every temporary file not yet committed and stops the children.
void outputs_discard();

// Ends the run at once: the message, no files left, `status`.
[[noreturn]] void run_abort(const std::string &message, int status = 1);
