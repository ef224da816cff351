// Running the capture program as a user runs it, and reading what it wrote:
// the summary line, WAV files, timelines and PNG stills.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct capture_result {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path &p);
// A fresh directory for one test, in the build tree.
fs::path scratch(const std::string &name);
// Runs the capture program with `args` (shell words) in `dir`, `env` before it.
capture_result capture(const fs::path &dir, const std::string &args, const std::string &env = "");

// The generated media, as a --media option.
extern const std::string built_media;
// The recording of the whole show that the ctest fixture makes.
extern const fs::path recording;

long frames_in(const std::string &summary);  // the frame count of the summary line, -1 if none
int rate_in(const std::string &summary);     // its frame rate
// Sample frames of sound by the end of the first `frames` frames at `rate` a second.
long samples_of(long frames, int rate);

uint32_t le32(const std::string &b, size_t at);
uint16_t le16(const std::string &b, size_t at);

// The lines of a timeline after its header.
std::vector<std::string> timeline_lines(const fs::path &csv);
// A timeline line's column `i` (0 = frame ... 4 = crc32).
std::string column(const std::string &line, int i);

// The 0x00RRGGBB pixels of a PNG the capture wrote (8-bit RGB, no filtering), empty if unreadable.
std::vector<uint32_t> read_png(const fs::path &png, int &w, int &h);
// The CRC-32 of 0x00RRGGBB pixels as little-endian words, as in a timeline.
std::string crc_text(const std::vector<uint32_t> &pixels);

// ffprobe's "key=value" lines for `entries` of `file`; empty if it cannot read it.
std::string probe(const fs::path &file, const std::string &entries);

// Every file in `dir` but the logs of the run.
std::vector<std::string> files_left(const fs::path &dir);
