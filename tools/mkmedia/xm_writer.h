// Encodes a FastTracker 2 extended module (XM 1.04) from plain records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t XM_KEY_OFF = 97;

struct xm_cell {
    uint8_t note = 0;        // 1..96 (C-0 = 1), XM_KEY_OFF, 0 = none
    uint8_t instrument = 0;  // 1-based, 0 = none
    uint8_t volume = 0;      // volume column byte (0x10..0x50 = set volume 0..64), 0 = none
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct xm_pattern {
    int rows = 64;               // 1..256
    std::vector<xm_cell> cells;  // rows * channels, row after row
};

struct xm_envelope_point {
    uint16_t frame, value;  // value 0..64
};

struct xm_instrument {
    std::string name;
    std::vector<int16_t> sample;               // 16-bit signed sample data
    uint32_t loop_start = 0, loop_length = 0;  // in sample frames
    bool loop = false;
    uint8_t volume = 64;
    uint8_t panning = 128;
    int8_t finetune = 0;
    int8_t relative_note = 0;
    std::vector<xm_envelope_point> volume_envelope;  // empty = none
    uint8_t sustain_point = 0;
    bool sustain = false;
    uint16_t fadeout = 0;
};

struct xm_module {
    std::string name;
    int channels = 8;  // even, 2..32
    int speed = 6, bpm = 125;
    int restart = 0;
    std::vector<uint8_t> order;
    std::vector<xm_pattern> patterns;
    std::vector<xm_instrument> instruments;
};

// The module's bytes, or an empty vector when the module cannot be encoded
// (channel count, row count, cell count, order entries, envelope points or
// table sizes out of the format's range).
std::vector<uint8_t> xm_encode(const xm_module &m);
