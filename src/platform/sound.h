// The sound output: libmikmod drivers of our own (SDL2 audio, silence, and the
// offline mixer that renders into memory in step with the virtual clock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct MDRIVER;

constexpr int MIX_RATE = 22050;            // sample frames per second of the show's output
constexpr int OUTPUT_BUFFER_BYTES = 2000;  // the output's buffer between mixer and device

// The drivers, in the order the music registers them: the real output first
// (SDL2 audio live, the in-memory mixer offline), the silent driver last.
MDRIVER *sound_output_driver();
MDRIVER *sound_silent_driver();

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
