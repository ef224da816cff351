// The music started as the show starts it, on the offline backend: the module
// written to a temporary file, loaded and playing on the virtual clock, every
// mixed byte kept. Each vsync() is one virtual frame, at ROW_PER_FRAME_RATE
// unless the run asks for another rate.
#pragma once

#include "core/temp_dir.h"
#include "platform/frame_rate.h"
#include "xm_writer.h"

#include <cstdint>
#include <vector>

// At 70 Hz a tick at 175 BPM (2.5 / 175 s) is one frame, so the fixture songs
// at speed 1 and 175 BPM play one row per frame.
constexpr int ROW_PER_FRAME_RATE = VGA_FRAME_RATE;
constexpr size_t BYTES_PER_SAMPLE_FRAME = 2;  // 8-bit stereo
constexpr uint8_t SILENCE = 0x80;

struct offline_run {
    temp_dir dir;
    std::vector<uint8_t> sound;

    // `frames_before_play`: virtual frames that pass between load and start.
    explicit offline_run(const xm_module &m, long frames_before_play = 0, bool silent = false,
                         int fps = ROW_PER_FRAME_RATE);
    ~offline_run();
    offline_run(const offline_run &) = delete;
    offline_run &operator=(const offline_run &) = delete;
};
