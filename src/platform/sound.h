// The sound output: libmikmod drivers of our own (SDL2 audio, silence, and the
// offline mixer that renders into memory in step with the virtual clock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

constexpr int MIX_RATE = 22050;         // sample frames per second of the show's output

// Offline backend: every block of mixed output (unsigned 8-bit, stereo
// interleaved, MIX_RATE Hz) is handed to this sink as it is mixed.
using audio_sink = std::function<void(const uint8_t *samples, size_t bytes)>;
void sound_offline_sink(audio_sink sink);
