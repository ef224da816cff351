// Changes to the pattern cells of a module's bytes, for the tests that damage
// the show's own module: every pattern is unpacked, edited and written back
// unpacked (five bytes a cell), the rest of the file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct xm_raw_cell {
    uint8_t note, instrument, volume, effect, param;
};

// Calls edit(pattern, row, channel, cell) on every cell; returns the new bytes.
std::vector<uint8_t> xm_edit_cells(const std::vector<uint8_t> &xm,
                                   const std::function<void(int, int, int, xm_raw_cell &)> &edit);

// The pattern the order list plays at `position`.
int xm_pattern_at(const std::vector<uint8_t> &xm, int position);

// The module with the effect column of `channel` at `position`, `row` set.
std::vector<uint8_t> xm_with_effect(const std::vector<uint8_t> &xm, int position, int row, int channel, uint8_t effect,
                                    uint8_t param);
