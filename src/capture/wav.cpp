/*
 * Streams sound behind a 44-byte header whose two sizes start as unknown, and counts the bytes as
 * they pass. Once the last samples are in, finish goes back and sets both sizes from that count.
 */
#include "capture/wav.h"

#include <string>
#include <vector>

#include "capture/outputs.h"

namespace {

constexpr int CHANNELS = 2, BYTES_PER_SAMPLE = 1;
constexpr off_t RIFF_SIZE_AT = 4, DATA_SIZE_AT = 40;
constexpr uint32_t HEADER_BYTES = 44, UNKNOWN_SIZE = 0xFFFFFFFF;

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t> &b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

wav_writer::wav_writer(int output_id, int rate) : id(output_id), out(output_id)
{
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    put32(h, UNKNOWN_SIZE);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, CHANNELS);
    put32(h, rate);
    put32(h, rate * CHANNELS * BYTES_PER_SAMPLE);  // bytes per second
    put16(h, CHANNELS * BYTES_PER_SAMPLE);         // bytes per sample frame
    put16(h, 8 * BYTES_PER_SAMPLE);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    put32(h, UNKNOWN_SIZE);
    out.write(h.data(), h.size());
}

void wav_writer::samples(const uint8_t *data, size_t bytes)
{
    // Checked in 64 bits and before writing, so the 32-bit data_bytes cannot wrap.
    if (uint64_t(data_bytes) + bytes > WAV_MAX_DATA_BYTES)
        run_abort("cannot write " + output_target(id) + ": the sound passes the " + std::to_string(WAV_MAX_DATA_BYTES) +
                  " bytes the sizes of a WAV file can say");
    out.write(data, bytes);
    data_bytes += uint32_t(bytes);
}

void wav_writer::finish()
{
    std::vector<uint8_t> riff, data;
    // The RIFF size leaves out its own tag and size field, 8 bytes: 1000 bytes of sound give 1036.
    put32(riff, HEADER_BYTES - 8 + data_bytes);
    put32(data, data_bytes);
    // If the first size cannot be set, the second is not tried.
    if (out.write_at(RIFF_SIZE_AT, riff.data(), riff.size()))
        out.write_at(DATA_SIZE_AT, data.data(), data.size());
    out.close();
}
