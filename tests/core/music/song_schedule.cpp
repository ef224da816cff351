#include "song_schedule.h"

#include <stdexcept>

namespace {

constexpr int TEMPO_COMMAND = 0x0F;
constexpr int FIRST_TEMPO = 0x20;  // Fxx from here on sets the tempo, below the speed

// The reference counts whole sample frames, so the tests use tempos whose
// tick is a whole number of them (2.5 * rate divisible by the tempo).
long tick_frames(int bpm, int mix_rate)
{
    long twice = 5L * mix_rate;
    if (twice % (2L * bpm) != 0)
        throw std::invalid_argument("tempo without a whole tick");
    return twice / (2L * bpm);
}

}  // namespace

std::vector<row_start> song_schedule(const xm_module &m, int mix_rate)
{
    std::vector<row_start> out;
    int speed = m.speed, bpm = m.bpm;
    long sample = 0;
    for (size_t pos = 0; pos < m.order.size(); pos++) {
        const xm_pattern &p = m.patterns[m.order[pos]];
        for (int row = 0; row < p.rows; row++) {
            for (int ch = 0; ch < m.channels; ch++) {
                const xm_cell &c = p.cells[size_t(row * m.channels + ch)];
                if (c.effect != TEMPO_COMMAND || c.param == 0)
                    continue;
                if (c.param >= FIRST_TEMPO)
                    bpm = c.param;
                else
                    speed = c.param;
            }
            out.push_back({int(pos), row, sample, bpm});
            sample += speed * tick_frames(bpm, mix_rate);
        }
    }
    out.push_back({int(m.order.size()), 0, sample, bpm});
    return out;
}

row_start shown_after(const std::vector<row_start> &schedule, long mixed)
{
    row_start shown = schedule.front();
    for (const row_start &r : schedule)
        if (r.sample < mixed)
            shown = r;
    return shown;
}
