// The sound output: libmikmod drivers of our own (SDL2 audio, silence, and the
// offline mixer that renders into memory in step with the virtual clock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct MDRIVER;

constexpr int MIX_RATE = 22050;  // sample frames per second of the show's output

// The drivers, in the order the music registers them: the real output first
// (SDL2 audio live, the in-memory mixer offline), the silent driver last.
MDRIVER *sound_output_driver();
MDRIVER *sound_silent_driver();

// Where the output stands, in sample frames since playback started: how many
// it has mixed (during a mix: those before the sound being mixed), and how many
// of those the listener has heard by now (a tick mixed at frame F is heard once
// more than F frames are). An output that plays what it mixes
// at once (offline, the silent driver) leaves both unset: nothing mixed is
// waiting to be heard.
struct output_clock {
    int64_t (*frames_mixed)();
    int64_t (*frames_heard)();
};
void sound_set_output_clock(const output_clock *clock);  // null: none
int64_t sound_frames_mixed();
int64_t sound_frames_heard();

// Offline backend: every block of mixed output (unsigned 8-bit, stereo
// interleaved, MIX_RATE Hz) is handed to this sink as it is mixed.
using audio_sink = std::function<void(const uint8_t *samples, size_t bytes)>;
void sound_offline_sink(audio_sink sink);

// Offline backend: with `silent` set the in-memory mixer reports no device, so
// the silent driver is chosen and the run is driven by the keyboard alone.
void sound_offline_silence(bool silent);

// Live backend, for tests: the output device counts as detected, and opening
// it fails.
void sound_fail_output_init(bool fail);
