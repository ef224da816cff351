// RIFF WAVE files of the show's output: unsigned 8-bit stereo PCM, streamed
// to the file as the sound is mixed; the sizes in the header are set at the end
// (left at their maximum on a file that cannot seek, as streamed WAVs are).
#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/file_writer.h"

// The most sound a WAV file holds: its RIFF size (the data and 36 bytes of
// header) is a 32-bit number. The run ends with a message before it.
constexpr uint64_t WAV_MAX_DATA_BYTES = 0xFFFFFFFFu - 36;

class wav_writer {
public:
    wav_writer(int output_id, int rate);
    void samples(const uint8_t *data, size_t bytes);
    void finish();  // sets the sizes and closes the file

private:
    int id;
    file_writer out;
    uint32_t data_bytes = 0;
};
