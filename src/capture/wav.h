// RIFF WAVE files of the show's output: unsigned 8-bit stereo PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool write_wav(const std::string &file, const std::vector<uint8_t> &samples, int rate);
