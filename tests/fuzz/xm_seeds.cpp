// Writes the XM fuzz target's seeds into a directory: a few small modules that
// between them use what the loader and player handle (envelopes with sustain,
// looped and one-shot samples, several instruments, the common effects, jumps
// and breaks), so the fuzzer starts inside the format rather than at its door.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "xm_writer.h"

namespace {

xm_instrument instrument(int period, bool looped, bool envelope)
{
    xm_instrument i;
    i.name = "seed";
    for (int n = 0; n < period * 4; n++)
        i.sample.push_back(int16_t(n % period < period / 2 ? 12000 : -12000));
    i.loop = looped;
    i.loop_length = looped ? uint32_t(i.sample.size()) : 0;
    if (envelope) {
        i.volume_envelope = {{0, 64}, {4, 40}, {12, 20}, {30, 0}};
        i.sustain = true;
        i.sustain_point = 1;
        i.fadeout = 800;
    }
    return i;
}

// Each row of `cells` is {row, channel, note, instrument, volume, effect, param}.
xm_module song(const std::vector<int> &rows, const std::vector<std::vector<int>> &cells, int channels = 4)
{
    xm_module m;
    m.name = "seed";
    m.channels = channels;
    for (int r : rows) {
        xm_pattern p;
        p.rows = r;
        p.cells.resize(size_t(r * channels));
        m.order.push_back(uint8_t(m.patterns.size()));
        m.patterns.push_back(p);
    }
    for (const std::vector<int> &c : cells) {
        xm_pattern &p = m.patterns[size_t(c[0] / 100)];
        p.cells[size_t((c[0] % 100) * channels + c[1])] = {uint8_t(c[2]), uint8_t(c[3]), uint8_t(c[4]), uint8_t(c[5]),
                                                           uint8_t(c[6])};
    }
    m.instruments = {instrument(32, true, true), instrument(12, false, false), instrument(64, true, false)};
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xm_seeds DIR\n");
        return 2;
    }
    // Position p's row r is written p * 100 + r.
    const std::vector<std::pair<std::string, xm_module>> seeds = {
        {"notes", song({8, 8}, {{0, 0, 49, 1, 0, 0, 0},
                                {4, 1, 61, 2, 0x40, 0, 0},
                                {100, 2, 37, 3, 0, 0, 0},
                                {104, 0, XM_KEY_OFF, 0, 0, 0, 0}})},
        {"effects", song({16}, {{0, 0, 49, 1, 0, 0x04, 0x48},
                                {2, 1, 52, 2, 0, 0x03, 0x10},
                                {4, 2, 56, 3, 0, 0x0A, 0x0F},
                                {6, 3, 49, 1, 0, 0x00, 0x37},
                                {8, 0, 0, 0, 0, 0x0E, 0x93},
                                {10, 1, 40, 2, 0x30, 0x08, 0x80},
                                {12, 2, 0, 0, 0, 0x15, 0x08},
                                {14, 3, 0, 0, 0, 0x0F, 0x03}})},
        {"jumps", song({4, 4, 4}, {{0, 0, 49, 1, 0, 0, 0},
                                   {2, 0, 0, 0, 0, 0x0D, 0x01},
                                   {101, 1, 50, 3, 0, 0x0B, 0x02},
                                   {200, 0, XM_KEY_OFF, 0, 0, 0x0F, 0x90}})},
    };
    for (const auto &[name, module] : seeds) {
        std::vector<uint8_t> bytes = xm_encode(module);
        std::ofstream out(std::string(argv[1]) + "/" + name + ".xm", std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        if (bytes.empty() || !out) {
            std::fprintf(stderr, "xm_seeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
