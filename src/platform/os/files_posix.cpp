/*
 * Carries out the output file operations with one or two POSIX calls each, which leave their
 * reason in errno when they fail.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool file_names_device(const std::string &) { return false; }

int file_open_for_writing(const std::string &name) { return open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); }

int file_create_unique(std::string &name, int suffix_length)
{
    int fd = mkstemps(name.data(), suffix_length);
    if (fd < 0)
        return -1;
    // mkstemp makes the file private; the finished file gets the usual mode.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once.
    umask(mask);
    // With a mask of 022 this gives 0644.
    fchmod(fd, 0666 & ~mask);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

ssize_t file_write_at(int fd, const void *data, size_t bytes, off_t offset) { return pwrite(fd, data, bytes, offset); }

bool file_flush_to_disk(int fd) { return fsync(fd) == 0; }

size_t file_name_limit(const std::string &dir)
{
    long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and for a directory without a limit; 255 serves for both.
    return limit > 0 ? size_t(limit) : 255;
}

bool file_system_full(const std::string &file)
{
    constexpr unsigned long long ROOM = 1 << 20;
    // Without a slash, npos + 1 wraps to 0 and the directory is empty, hence the "." below.
    std::string dir = file.substr(0, file.find_last_of('/') + 1);
    struct statvfs fs;
    // Less than 1 MiB left counts as full; a failed query counts as not full.
    return statvfs(dir.empty() ? "." : dir.c_str(), &fs) == 0 && (unsigned long long)fs.f_bavail * fs.f_frsize < ROOM;
}

bool file_replace(const std::string &from, const std::string &to) { return std::rename(from.c_str(), to.c_str()) == 0; }
