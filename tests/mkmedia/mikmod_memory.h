// libmikmod 3 set up as the show sets it (22,050 Hz, 8-bit stereo, no
// interpolation) with a driver that mixes into memory, so a module can be
// loaded from bytes and rendered offline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MODULE;

constexpr int RENDER_RATE = 22050;
constexpr size_t RENDER_BLOCK = 64;

// Loads the module from memory; null when libmikmod rejects it.
MODULE *load_module(const std::vector<uint8_t> &bytes);
void free_module(MODULE *module);

struct rendering {
    std::vector<uint8_t> samples;  // unsigned 8-bit, stereo interleaved
    // Sample frame at which each song position began, located to the block of
    // RENDER_BLOCK frames in which it began (counted from the block's start).
    std::vector<size_t> position_start;
    bool ended = false;  // the player stopped by itself
};

// Plays the module once, without looping, for at most max_seconds.
rendering render_module(MODULE *module, double max_seconds);
