/*
 * Turns the text of a moment into numbers and tests whether playback has come to it. parse_moment
 * tries a time first, then a bare frame number, then position and row. A time must go through
 * time_to_frame before moment_reached is asked: until then frame is -1 and the test falls back on
 * position 0, row 0.
 */
#include "core/moment.h"

#include <charconv>

namespace {

// "M:SS.s": minutes, seconds below 60 and at least one decimal, to milliseconds.
bool parse_time(const std::string &s, long &ms)
{
    size_t colon = s.find(':'), dot = s.find('.');
    long minutes = 0, seconds = 0, fraction = 0;
    // The dot stands exactly three past the colon, so 2:05.5 passes and 2:5.5 does not.
    if (colon == std::string::npos || dot == std::string::npos || dot < colon || dot - colon != 3 ||
        dot + 1 == s.size() || s.size() - dot - 1 > 3)
        return false;
    std::string decimals = s.substr(dot + 1);
    if (!parse_count(s.substr(0, colon), minutes) || !parse_count(s.substr(colon + 1, 2), seconds) || seconds > 59 ||
        !parse_count(decimals, fraction) || minutes > 24 * 60)
        return false;
    // One decimal counts tenths: 5 becomes 500, making 2:05.5 125500 ms.
    for (size_t i = decimals.size(); i < 3; i++)
        fraction *= 10;
    ms = (minutes * 60 + seconds) * 1000 + fraction;
    return true;
}

}  // namespace

bool parse_count(const std::string &s, long &v)
{
    // from_chars accepts a minus sign, hence the test of v.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

std::string parse_moment(const std::string &when, moment &m)
{
    m = moment{};
    m.text = when;
    if (parse_time(when, m.ms))
        return "";
    size_t colon = when.find(':');
    long a = 0, b = 0;
    if (colon == std::string::npos) {
        if (!parse_count(when, m.frame))
            return "'" + when + "' is neither a frame number, nor POS:ROW, nor a time M:SS.s";
        return "";
    }
    if (!parse_count(when.substr(0, colon), a) || !parse_count(when.substr(colon + 1), b) || a > 255 || b > 255)
        return "'" + when + "' is neither a song position and row such as 52:0 nor a time such as 2:05.5";
    m.pos = int(a);
    m.row = int(b);
    return "";
}

void time_to_frame(moment &m, int fps)
{
    // Truncates: 1050 ms at 30 frames a second is frame 31.
    if (m.ms >= 0)
        m.frame = m.ms * fps / 1000;
}

bool song_reached(int pos, int row, int cue_pos, int cue_row)
{
    return pos > cue_pos || (pos == cue_pos && row >= cue_row);
}

bool moment_reached(const moment &m, long frame, int pos, int row)
{
    return m.frame >= 0 ? frame >= m.frame : song_reached(pos, row, m.pos, m.row);
}
