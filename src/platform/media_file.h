// Reading the show's media files. Only a regular file is read: a directory,
// device or FIFO would fail, never end or block, so it counts as missing. A
// failed read is a failure, never a short file, and no file is read beyond a
// bound its kind sets, so memory never follows a damaged or sparse file.
#pragma once

#include <cstddef>
#include <string>

bool is_regular_file(const char *name);

enum class file_read {
    ok,
    missing,    // no such regular file, or it cannot be opened or read (errno says why)
    too_large,  // beyond the bound; `bytes` holds nothing
};

// Up to `count` bytes from `offset` (fewer when the file is shorter).
file_read read_file_part(const char *name, long offset, size_t count, std::string &bytes);

// The whole file, when it holds at most `limit` bytes (by its size, and by what
// its reads give: a file of the system's reports no size).
file_read read_whole_file(const char *name, size_t limit, std::string &bytes);
