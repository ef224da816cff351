#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool file_names_device(const std::string &) { return false; }

int file_open_for_writing(const std::string &name) { return open(name.c_str(), O_WRONLY | O_CLOEXEC); }

int file_create_unique(std::string &name, int suffix_length)
{
    int fd = mkstemps(name.data(), suffix_length);
    if (fd < 0)
        return -1;
    // mkstemp makes the file private; the finished file gets the usual mode.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

ssize_t file_write_at(int fd, const void *data, size_t bytes, off_t offset) { return pwrite(fd, data, bytes, offset); }

bool file_flush_to_disk(int fd) { return fsync(fd) == 0; }

bool file_replace(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }
