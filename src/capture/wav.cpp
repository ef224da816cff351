#include "capture/wav.h"

#include <cstdio>

namespace {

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

bool write_wav(const std::string &file, const std::vector<uint8_t> &samples, int rate)
{
    const int channels = 2, bytes_per_sample = 1;
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    put32(h, uint32_t(36 + samples.size()));
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, channels);
    put32(h, rate);
    put32(h, rate * channels * bytes_per_sample);  // bytes per second
    put16(h, channels * bytes_per_sample);         // bytes per sample frame
    put16(h, 8 * bytes_per_sample);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    put32(h, uint32_t(samples.size()));

    FILE *f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
              std::fwrite(samples.data(), 1, samples.size(), f) == samples.size();
    return std::fclose(f) == 0 && ok;
}
