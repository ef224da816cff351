// Writing output files: in binary, never inherited by child programs, to the
// disk, and moved into place over an older file of the same name. Failures
// leave their reason in errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// True for a name that stands for a device without a file status of its own
// (Windows' NUL, CON, ...; POSIX devices are files in /dev, known by stat).
bool file_names_device(const std::string &name);

// Opens an existing file (or device, or FIFO) for writing, without truncating
// it and without blocking (a FIFO without a reader fails with ENXIO, and
// writes return what fits); -1 on failure.
int file_open_for_writing(const std::string &name);

// Creates a new, unique file from `name`, whose six characters before the
// last `suffix_length` ones are "XXXXXX" and are replaced; it gets the mode
// of any new file. Returns its descriptor for writing, or -1.
int file_create_unique(std::string &name, int suffix_length);

// Writes `bytes` at `offset` without moving the file position; -1 with errno
// ESPIPE when the file cannot seek.
ssize_t file_write_at(int fd, const void *data, size_t bytes, off_t offset);

// Waits until what was written has reached the disk.
bool file_flush_to_disk(int fd);

// The longest file name the directory `dir` takes.
size_t file_name_limit(const std::string &dir);

// Whether the file system that `file` is on has no room left (for an
// unprivileged user: root's reserve does not count).
bool file_system_full(const std::string &file);

// Renames `from` to `to`, replacing a file `to` that exists.
bool file_replace(const std::string &from, const std::string &to);
