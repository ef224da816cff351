// RIFF WAVE files of the show's output: unsigned 8-bit stereo PCM, streamed
// to the file as the sound is mixed; the sizes in the header are set at the end
// (left at their maximum on a file that cannot seek, as streamed WAVs are).
#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/file_writer.h"

class wav_writer {
public:
    wav_writer(int output_id, int rate);
    void samples(const uint8_t *data, size_t bytes);
    void finish();  // sets the sizes and closes the file

private:
    file_writer out;
    uint32_t data_bytes = 0;
};
