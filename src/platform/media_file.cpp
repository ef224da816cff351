/*
 * Loads regular files into a string, either a slice or the whole. Both readers empty the caller's
 * string, open through open_regular and fill the string with read_up_to, which counts the bytes
 * already there towards its total, so the clearing has to come first.
 */
#include "platform/media_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Reads `count` bytes from the open file's position, or up to its end; false on a read error.
bool read_up_to(FILE *file, size_t count, std::string &bytes)
{
    constexpr size_t CHUNK = 1 << 16;
    char chunk[CHUNK];
    while (bytes.size() < count) {
        size_t want = count - bytes.size() < CHUNK ? count - bytes.size() : CHUNK;
        size_t got = std::fread(chunk, 1, want, file);
        bytes.append(chunk, got);
        // A short fread means either the end of the file or an error, and only ferror tells them
        // apart.
        if (got < want)
            return !std::ferror(file);
    }
    return true;
}

FILE *open_regular(const char *name)
{
    // The check comes before fopen because opening a FIFO for reading would block until a writer
    // appears.
    if (!is_regular_file(name)) {
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(name, "rb");
}

}  // namespace

bool is_regular_file(const char *name)
{
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing.
    return std::filesystem::is_regular_file(name, error);
}

file_read read_file_part(const char *name, long offset, size_t count, std::string &bytes)
{
    bytes.clear();
    FILE *file = open_regular(name);
    if (!file)
        return file_read::missing;
    // Seeking past the end succeeds, so such an offset gives ok with no bytes.
    bool read = std::fseek(file, offset, SEEK_SET) == 0 && read_up_to(file, count, bytes);
    std::fclose(file);
    return read ? file_read::ok : file_read::missing;
}

file_read read_whole_file(const char *name, size_t limit, std::string &bytes)
{
    bytes.clear();
    FILE *file = open_regular(name);
    if (!file)
        return file_read::missing;
    struct stat st;
    // This value stands when fstat or a read fails.
    file_read result = file_read::missing;
    // With a limit of 100, a file reporting size 0 is read up to 101 bytes: 101 make it too large,
    // 100 are accepted.
    if (fstat(fileno(file), &st) == 0) {
        // One byte more than the bound tells a file larger than it says.
        if (size_t(st.st_size) > limit || (read_up_to(file, limit + 1, bytes) && bytes.size() > limit))
            result = file_read::too_large;
        else if (!std::ferror(file))
            result = file_read::ok;
    }
    std::fclose(file);
    if (result != file_read::ok)
        bytes.clear();
    return result;
}
