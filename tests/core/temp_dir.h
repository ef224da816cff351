// A fresh directory under the system's temporary directory, removed with its
// contents at the end of the test.
#pragma once

#include <filesystem>
#include <random>
#include <string>

struct temp_dir {
    std::filesystem::path path;

    temp_dir()
    {
        std::random_device seed;
        std::mt19937 pick(seed());
        do
            path = std::filesystem::temp_directory_path() / ("plk-" + std::to_string(pick()));
        while (!std::filesystem::create_directory(path));
    }
    ~temp_dir() { std::filesystem::remove_all(path); }
    temp_dir(const temp_dir &) = delete;
    temp_dir &operator=(const temp_dir &) = delete;
};
