// The show's music, "qelm.xm": the score of tools/mkmedia/score.cpp played by
// synthesised instruments, as the bytes of an XM module.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> make_music();
