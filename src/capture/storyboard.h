// A storyboard: frames laid out in rows of tiles, each labelled with the time
// into the show at which it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct storyboard {
    std::vector<std::vector<uint32_t>> frames;  // 320x200 each
    std::vector<std::string> labels;            // "2:21"
};

// The time of `frame` at `fps` frames a second as M:SS, the seconds whole.
std::string show_time(long frame, int fps);

void storyboard_add(storyboard &s, const uint32_t *pixels, long frame, int fps);

// Composes the sheet: `columns` tiles a row, a label strip under each tile.
std::vector<uint32_t> storyboard_sheet(const storyboard &s, int columns, int &w, int &h);
