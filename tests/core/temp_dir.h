// A fresh directory under the system's temporary directory, removed with its
// contents at the end of the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

struct temp_dir {
    std::filesystem::path path;

    temp_dir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plk-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~temp_dir() { std::filesystem::remove_all(path); }
    temp_dir(const temp_dir &) = delete;
    temp_dir &operator=(const temp_dir &) = delete;
};
