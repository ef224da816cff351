// A temporary directory to run the show in: its `data` links to the media
// generated into the build tree, all but one file when a test wants it missing.
#pragma once

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

inline const fs::path MEDIA = fs::path(PLK_BINARY_DIR) / "data";

inline bool is_media_file(const fs::path &file) { return file.filename().string()[0] != '.'; }

inline size_t media_files()
{
    size_t files = 0;
    if (fs::is_directory(MEDIA))
        for (const fs::directory_entry &file : fs::directory_iterator(MEDIA))
            files += is_media_file(file.path());
    return files;
}

struct show_dir {
    temp_dir dir;

    explicit show_dir(const std::string &missing = "")
    {
        fs::create_directory(dir.path / "data");
        for (const fs::directory_entry &file : fs::directory_iterator(MEDIA))
            if (is_media_file(file.path()) && file.path().filename() != missing)
                fs::create_symlink(file.path(), dir.path / "data" / file.path().filename());
    }
};
