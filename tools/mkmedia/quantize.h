// Reduces a true-colour picture to 256 colours for an 8-bit PCX: median cut
// over the picture's own colours, then each colour to its nearest entry.
// The mask colour, where present, keeps an entry of its own (255) and no other
// entry may equal it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "picture.h"

struct indexed_picture {
    int w = 0, h = 0;
    std::array<uint32_t, 256> palette{};
    std::vector<uint8_t> index;  // row after row
};

constexpr int MASK_INDEX = 255;

indexed_picture quantize(const picture &p);
picture expand(const indexed_picture &q);  // the colours the file stands for
