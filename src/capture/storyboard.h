// A storyboard: frames laid out in rows of tiles, each labelled with the song
// position and row at which it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct storyboard {
    std::vector<std::vector<uint32_t>> frames;  // 320x200 each
    std::vector<std::string> labels;            // "52:1"
};

void storyboard_add(storyboard &s, const uint32_t *frame, int pos, int row);

// Composes the sheet: `columns` tiles a row, a label strip under each tile.
std::vector<uint32_t> storyboard_sheet(const storyboard &s, int columns, int &w, int &h);
