// Small modules for the music tests: one looped square-wave instrument, a held
// note at the start of every pattern, and the timing a test asks for. Each
// order entry plays a pattern of its own.
#pragma once

#include "xm_writer.h"

#include <string>
#include <vector>

constexpr int TIMING_CHANNEL = 1;  // carries the tests' speed, tempo and break commands

xm_module fixture_song(const std::vector<int> &pattern_rows, int speed, int bpm, int channels = 2);
xm_cell &fixture_cell(xm_module &m, int position, int row, int channel = TIMING_CHANNEL);

// Writes the encoded module into `dir` and returns its path.
std::string write_song(const xm_module &m, const std::string &dir);
