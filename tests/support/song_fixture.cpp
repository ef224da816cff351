/*
 * Builds a small playable module in memory, gives tests a reference to single cells of it, and
 * finally encodes it to disk. Cell edits have to come before write_song, which encodes the module
 * as it stands at that moment.
 */
#include "support/song_fixture.h"

#include <cstdint>
#include <fstream>

namespace {

constexpr int SQUARE_PERIOD = 64;  // sample frames per wave period
constexpr int16_t SQUARE_AMPLITUDE = 24000;
constexpr uint8_t NOTE_C4 = 49;

xm_instrument square_wave()
{
    xm_instrument i;
    i.name = "square";
    // Sixteen whole periods, 1024 frames, so the loop's end meets its start without a jump in the
    // wave.
    for (int n = 0; n < SQUARE_PERIOD * 16; n++)
        i.sample.push_back(n % SQUARE_PERIOD < SQUARE_PERIOD / 2 ? SQUARE_AMPLITUDE : -SQUARE_AMPLITUDE);
    i.loop = true;
    i.loop_start = 0;
    i.loop_length = uint32_t(i.sample.size());
    return i;
}

}  // namespace

xm_module fixture_song(const std::vector<int> &pattern_rows, int speed, int bpm, int channels)
{
    xm_module m;
    m.name = "music test";
    m.channels = channels;
    m.speed = speed;
    m.bpm = bpm;
    for (int rows : pattern_rows) {
        xm_pattern p;
        p.rows = rows;
        p.cells.resize(size_t(rows) * size_t(channels));
        // Row 0, channel 0, which leaves TIMING_CHANNEL free; rows and channels must both be at
        // least 1, or there is no first cell.
        p.cells[0] = {NOTE_C4, 1, 0, 0, 0};
        m.order.push_back(uint8_t(m.patterns.size()));
        m.patterns.push_back(p);
    }
    m.instruments = {square_wave()};
    return m;
}

xm_cell &fixture_cell(xm_module &m, int position, int row, int channel)
{
    return m.patterns[m.order[size_t(position)]].cells[size_t(row * m.channels + channel)];
}

std::string write_song(const xm_module &m, const std::string &dir)
{
    std::string path = dir + "/song.xm";
    std::vector<uint8_t> bytes = xm_encode(m);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}
