/*
 * Carries out the output file operations with the C runtime's descriptors where it can and with
 * Win32 calls where the runtime has no equivalent. Failures seen only by Win32 are translated into
 * errno where callers read a reason from it.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>

bool file_names_device(const std::string &name)
{
    // OPEN_EXISTING keeps the probe from creating a file when the name is an ordinary one.
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool device = GetFileType(h) == FILE_TYPE_CHAR;
    CloseHandle(h);
    return device;
}

int file_open_for_writing(const std::string &name) { return _open(name.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }

int file_create_unique(std::string &name, int suffix_length)
{
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int ATTEMPTS = 100;
    // For "aXXXXXX.ogg" and a suffix of 4 this is 11 - 4 - 6 = 1. The name must hold at least the
    // suffix and six characters, or the subtraction wraps.
    const size_t start = name.size() - size_t(suffix_length) - 6;
    std::random_device seed;
    std::mt19937 pick(seed());
    // Both bounds are inclusive, and sizeof counts the terminating zero, so the last index is
    // sizeof - 2.
    std::uniform_int_distribution<size_t> letter(0, sizeof LETTERS - 2);
    for (int attempt = 0; attempt < ATTEMPTS; attempt++) {
        for (size_t i = start; i < start + 6; i++)
            name[i] = LETTERS[letter(pick)];
        // _O_EXCL makes the test for an existing file and the creation one step, so two programs
        // cannot both get the same name.
        int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        // Only a name already taken is worth another draw; other errors would come back each time.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

ssize_t file_write_at(int fd, const void *data, size_t bytes, off_t offset)
{
    if (GetFileType(HANDLE(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        errno = ESPIPE;
        return -1;
    }
    // The position is saved, moved and put back in separate calls, so calls on one descriptor must
    // not overlap.
    long long at = _telli64(fd);
    if (at < 0 || _lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    int written = _write(fd, data, unsigned(bytes));
    return _lseeki64(fd, at, SEEK_SET) < 0 ? -1 : written;
}

bool file_flush_to_disk(int fd) { return _commit(fd) == 0; }

// NTFS and FAT's long names take 255 characters a name.
size_t file_name_limit(const std::string &) { return 255; }

bool file_system_full(const std::string &file)
{
    constexpr unsigned long long ROOM = 1 << 20;
    std::string dir = file.substr(0, file.find_last_of("\\/") + 1);
    ULARGE_INTEGER available;
    return GetDiskFreeSpaceExA(dir.empty() ? "." : dir.c_str(), &available, nullptr, nullptr) &&
           available.QuadPart < ROOM;
}

bool file_replace(const std::string &from, const std::string &to)
{
    // Write-through makes the call return only after the move has reached the disk.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
