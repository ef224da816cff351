#include "music.h"
#include "score.h"

#include <cstdio>
#include <set>

namespace {

constexpr int SPEED = 6, BPM = 125;  // 0.12 s a row

// From the test card on, the scenes change picture when the song reaches row 1
// of a section's first position (their cue holds one row after the position
// begins), while the score opens each section on row 0. Played one row late
// from there, every section's music begins on the row its picture does: the
// rows keep their lengths, the earth's last note is held one row longer, and
// the song's last row (silent) drops out. The changes the score writes inside
// a pattern for a cue on another row are written one row early for it.
constexpr size_t FIRST_LATE_POSITION = 8;

// Where a new scene begins, the row before its first is a breath: every note
// is released and no drum sounds (the row's tempo and gain commands stay), so
// the new scene's first blow is heard where its picture appears.
const std::set<size_t> SCENE_POSITIONS = {8, 15, 21, 29, 37, 50, 72, 86, 101};

void breathe(std::vector<xm_cell> &row)
{
    for (xm_cell &cell : row) {
        cell.note = XM_KEY_OFF;
        cell.instrument = 0;
        cell.volume = 0;
    }
}

bool play_one_row_late(xm_module &m, size_t from, std::string &error)
{
    std::set<uint8_t> seen;
    std::vector<xm_cell> carried(static_cast<size_t>(m.channels));
    for (size_t pos = from; pos < m.order.size(); ++pos) {
        if (!seen.insert(m.order[pos]).second) {
            error = "position " + std::to_string(pos) + " repeats a pattern: the song cannot be delayed by a row";
            return false;
        }
        if (SCENE_POSITIONS.count(pos))
            breathe(carried);
        xm_pattern &p = m.patterns[m.order[pos]];
        for (int row = 0; row < p.rows; ++row)
            std::swap_ranges(carried.begin(), carried.end(), p.cells.begin() + static_cast<long>(row) * m.channels);
    }
    return true;
}

}  // namespace

bool compose_music(xm_module &module, std::string &error)
{
    module = {};
    module.name = "qelm";
    module.speed = SPEED;
    module.bpm = BPM;
    module.instruments = music_instruments();
    return read_score(SCORE, module, error) && play_one_row_late(module, FIRST_LATE_POSITION, error);
}

std::vector<uint8_t> make_music()
{
    xm_module module;
    std::string error;
    if (!compose_music(module, error)) {
        std::fprintf(stderr, "mkmedia: score: %s\n", error.c_str());
        return {};
    }
    return xm_encode(module);
}
