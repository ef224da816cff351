// A temporary directory to run the show in: its `data` links to the media
// generated into the build tree, all but one file when a test wants it missing.
#pragma once

#include <filesystem>
#include <string>

#include "run_process.h"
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

// A program of the show run in `where` as on a machine without a display or a
// sound device, its console in the C locale.
inline process_run in_c_locale(const char *program, const show_dir &where, const std::string &input)
{
    process_run run;
    run.program = program;
    run.directory = where.dir.path.string();
    run.input = input;
    run.set_env = {{"LC_ALL", "C"}, {"SDL_AUDIODRIVER", "dummy"}};
    run.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return run;
}
