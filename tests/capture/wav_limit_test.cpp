// A WAV file's sizes are 32-bit numbers: a sound track that would pass them
// ends the run with a message rather than with a header that lies.
#include <gtest/gtest.h>

#include <vector>

#include "capture/outputs.h"
#include "capture/wav.h"

namespace {

void write_sound(size_t bytes)
{
    std::string err;
    int id = output_reserve("/dev/null", "--wav", err);
    ASSERT_GE(id, 0) << err;
    wav_writer wav(id, 22050);
    const std::vector<uint8_t> block(1 << 20, 0x80);
    for (size_t written = 0; written < bytes; written += block.size())
        wav.samples(block.data(), std::min(block.size(), bytes - written));
    wav.finish();
    std::exit(0);
}

TEST(WavLimit, SoundUpToTheLimitIsWritten)
{
    EXPECT_EXIT(write_sound(WAV_MAX_DATA_BYTES), testing::ExitedWithCode(0), "");
}

TEST(WavLimit, SoundBeyondTheLimitEndsTheRunWithAMessage)
{
    EXPECT_EXIT(write_sound(WAV_MAX_DATA_BYTES + 1), testing::ExitedWithCode(1),
                "cannot write /dev/null: the sound passes the 4294967259 bytes the sizes of a WAV file can say");
}

}  // namespace
