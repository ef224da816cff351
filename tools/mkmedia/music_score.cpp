// Reads the score. A block starts at the left margin and its body is indented:
//
//   riff NAME            notes, continued over any number of lines
//   # a comment, to the end of the line
//   pattern NAME [ROWS] [: BASE]
//     CHANNEL ...        one line per channel; a pattern with a base starts as
//                        a copy of it, and "CHANNEL -" empties a channel
//   order                pattern names, NAME*N for N in a row
//
// Drum channels (kick, snare, hat, perc) take one letter per row, repeated to
// fill the pattern: K kick, S snare, C clap, H closed and O open hat, X crash,
// L M T toms low to high, B boom, R riser; lower case plays softer; - and .
// are silent rows, | only helps the eye. Note channels take an instrument and
// notes: C#4:2 is C sharp in octave 4 held for 2 rows, @40 sets its volume,
// ~ adds vibrato from its second row; A3m names the minor chord on A3 for a
// chord instrument; -:4 rests 4 rows (the last note rings), ^ releases the note;
// a note channel left without a line is released at the pattern's first row;
// $NAME+5 plays a riff 5 semitones up. The echo channel repeats the lead:
// "echo ROWS VOLUME PAN". "tempo ROW:BPM ...", "speed ROW:TICKS ..." and
// "gain ROW:VOLUME ..." set the tempo, the ticks a row and the song's global
// volume at those rows (0..32: libmikmod plays the module's global volume at
// twice its level, so 32 is full); each has a drum channel's effect column.
#include "score.h"

#include <map>
#include <sstream>

namespace {

constexpr uint8_t SET_VOLUME = 0x10;
constexpr uint8_t EFFECT_VIBRATO = 0x04, EFFECT_PANNING = 0x08, EFFECT_TEMPO = 0x0F, EFFECT_GLOBAL_VOLUME = 0x10;
constexpr uint8_t VIBRATO = 0x34;  // speed 3, depth 4
constexpr int SOFT_PERCENT = 55;   // lower-case drums
constexpr int DEFAULT_ROWS = 32;
constexpr int FIRST_NOTE_CHANNEL = 4;  // kick, snare, hat and perc come first

struct drum_letter {
    char letter;
    const char *instrument;
    uint8_t note;
};

constexpr uint8_t C4 = 49;
const drum_letter DRUM_LETTERS[] = {
    {'K', "kick", C4},     {'S', "snare", C4}, {'C', "clap", C4},    {'H', "hat", C4},
    {'O', "open hat", C4}, {'X', "crash", C4}, {'L', "tom", C4 - 5}, {'M', "tom", C4},
    {'T', "tom", C4 + 5},  {'B', "boom", C4},  {'R', "riser", C4},
};

struct score_error {
    std::string message;
    int line = 0;  // 0 until the fault is placed
};

[[noreturn]] void fail(const std::string &message) { throw score_error{message}; }

// Runs a step of the reading; a fault in it that is not yet placed is put on this line.
template <typename step>
void at_line(int line, step &&run)
{
    try {
        run();
    } catch (score_error &e) {
        if (!e.line)
            e.line = line;
        throw;
    }
}

struct score_line {
    int number;
    std::string text;
};

struct reader {
    xm_module &module;
    std::map<std::string, std::vector<std::string>> riffs;
    std::map<std::string, size_t> pattern_index;
    std::vector<std::map<std::string, score_line>> pattern_lines;  // channel -> its line
    int channels;

    int instrument(const std::string &name) const
    {
        for (size_t i = 0; i < module.instruments.size(); ++i)
            if (module.instruments[i].name == name)
                return static_cast<int>(i) + 1;
        fail("unknown instrument \"" + name + "\"");
    }
    int channel(const std::string &name) const
    {
        for (size_t c = 0; c < SCORE_CHANNELS.size(); ++c)
            if (SCORE_CHANNELS[c] == name)
                return static_cast<int>(c);
        fail("unknown channel \"" + name + "\"");
    }
};

std::vector<std::string> words(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

int number(const std::string &text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        fail("\"" + text + "\" is not a number");
    return std::stoi(text);
}

uint8_t volume_byte(int volume)
{
    if (volume < 0 || volume > 64)
        fail("volume out of 0..64");
    return static_cast<uint8_t>(SET_VOLUME + volume);
}

// Note name such as C#4 or Bb2 at the start of text; returns the XM note and
// how many characters it took, or 0 when text does not start with a note.
size_t parse_note(const std::string &text, int &note)
{
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        return 0;
    int n = semitone[text[0] - 'A'];
    size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b'))
        n += text[at++] == '#' ? 1 : -1;
    if (at >= text.size() || text[at] < '0' || text[at] > '7')
        fail("note \"" + text + "\" needs an octave");
    note = 12 * (text[at++] - '0') + n + 1;
    if (note < 1 || note > 96)
        fail("note \"" + text + "\" out of range");
    return at;
}

// One channel's line of notes, expanded to its rows.
void write_notes(const reader &r, std::vector<xm_cell> &column, const std::string &instrument_name,
                 const std::vector<std::string> &tokens, int transpose, size_t &row, int depth)
{
    if (depth > 8)
        fail("riffs nested too deep");
    for (const std::string &token : tokens) {
        if (token[0] == '$') {
            size_t sign = token.find_first_of("+-");
            std::string name = token.substr(1, sign == std::string::npos ? std::string::npos : sign - 1);
            int shift = sign == std::string::npos ? 0 : std::stoi(token.substr(sign));
            auto riff = r.riffs.find(name);
            if (riff == r.riffs.end())
                fail("unknown riff \"" + name + "\"");
            write_notes(r, column, instrument_name, riff->second, transpose + shift, row, depth + 1);
            continue;
        }
        xm_cell cell;
        int length = 1, note = 0;
        size_t at = parse_note(token, note);
        if (at) {
            std::string name = instrument_name;
            if (at < token.size() && token[at] == 'm') {
                name += " minor";
                ++at;
            }
            note += transpose;
            if (note < 1 || note > 96)
                fail("\"" + token + "\" transposed out of range");
            cell.note = static_cast<uint8_t>(note);
            cell.instrument = static_cast<uint8_t>(r.instrument(name));
        } else if (token[0] == '^') {
            cell.note = XM_KEY_OFF;
            at = 1;
        } else if (token[0] == '-') {
            at = 1;
        } else {
            fail("cannot read \"" + token + "\"");
        }
        bool vibrato = false;
        while (at < token.size()) {
            char mark = token[at++];
            size_t end = token.find_first_of(":@~", at);
            std::string value = token.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? token.size() : end;
            if (mark == ':')
                length = number(value);
            else if (mark == '@')
                cell.volume = volume_byte(number(value));
            else if (mark == '~' && value.empty())
                vibrato = true;
            else
                fail("cannot read \"" + token + "\"");
        }
        if (length < 1)
            fail("\"" + token + "\" has no length");
        if (row + length > column.size())
            fail("line longer than the pattern");
        column[row] = cell;
        for (int k = 1; vibrato && k < length; ++k)
            column[row + k] = {0, 0, 0, EFFECT_VIBRATO, VIBRATO};
        row += length;
    }
}

void write_drums(const reader &r, std::vector<xm_cell> &column, const std::string &letters)
{
    std::string rows;
    for (char c : letters)
        if (c != '|')
            rows += c;
    if (rows.empty() || column.size() % rows.size() != 0)
        fail("drum line of " + std::to_string(rows.size()) + " rows does not divide the pattern");
    for (size_t n = 0; n < column.size(); ++n) {
        char c = rows[n % rows.size()];
        if (c == '-' || c == '.')
            continue;
        const drum_letter *drum = nullptr;
        for (const drum_letter &d : DRUM_LETTERS)
            if (d.letter == (c & ~0x20))
                drum = &d;
        if (!drum)
            fail(std::string("unknown drum letter '") + c + "'");
        int instrument = r.instrument(drum->instrument);
        column[n].note = drum->note;
        column[n].instrument = static_cast<uint8_t>(instrument);
        if (c >= 'a')
            column[n].volume = volume_byte(r.module.instruments[instrument - 1].volume * SOFT_PERCENT / 100);
    }
}

void write_echo(std::vector<xm_cell> &echo, const std::vector<xm_cell> &lead, const std::vector<std::string> &w)
{
    if (w.size() != 4)
        fail("echo takes ROWS VOLUME PAN");
    size_t delay = number(w[1]);
    uint8_t volume = volume_byte(number(w[2]));
    int pan = number(w[3]);
    if (pan > 255)
        fail("pan out of 0..255");
    for (size_t n = 0; n + delay < lead.size(); ++n) {
        if (!lead[n].note)
            continue;
        xm_cell &cell = echo[n + delay];
        cell = {lead[n].note, lead[n].instrument, 0, 0, 0};
        if (lead[n].note != XM_KEY_OFF) {
            cell.volume = volume;
            cell.effect = EFFECT_PANNING;
            cell.param = static_cast<uint8_t>(pan);
        }
    }
}

// A row setting: the line's word, the drum channel whose effect column holds it,
// its effect and the range of its values.
struct row_setting {
    const char *word, *column;
    uint8_t effect;
    int low, high;
};

const row_setting ROW_SETTINGS[] = {
    {"tempo", "kick", EFFECT_TEMPO, 32, 255},
    {"speed", "snare", EFFECT_TEMPO, 1, 31},
    {"gain", "hat", EFFECT_GLOBAL_VOLUME, 0, 32},
};

const row_setting *row_setting_named(const std::string &word)
{
    for (const row_setting &s : ROW_SETTINGS)
        if (word == s.word)
            return &s;
    return nullptr;
}

void write_row_setting(std::vector<xm_cell> &column, const row_setting &setting, const std::vector<std::string> &w)
{
    for (size_t i = 1; i < w.size(); ++i) {
        size_t colon = w[i].find(':');
        if (colon == std::string::npos)
            fail(std::string(setting.word) + " takes ROW:VALUE");
        size_t row = number(w[i].substr(0, colon));
        int value = number(w[i].substr(colon + 1));
        if (row >= column.size() || value < setting.low || value > setting.high)
            fail(std::string(setting.word) + " out of range");
        column[row].effect = setting.effect;
        column[row].param = static_cast<uint8_t>(value);
    }
}

// Builds a pattern from its channel lines; the echo is written once the lead is known.
void write_line(const reader &r, std::vector<xm_cell> &column, int c, const std::vector<std::string> &w)
{
    if (c < FIRST_NOTE_CHANNEL) {
        std::string letters;
        for (size_t i = 1; i < w.size(); ++i)
            letters += w[i];
        write_drums(r, column, letters);
        return;
    }
    if (w.size() < 3)
        fail("channel " + w[0] + " needs an instrument and notes");
    size_t row = 0;
    write_notes(r, column, w[1], std::vector<std::string>(w.begin() + 2, w.end()), 0, row, 0);
    if (row != column.size())
        fail("channel " + w[0] + " fills " + std::to_string(row) + " of " + std::to_string(column.size()) + " rows");
}

xm_pattern build_pattern(const reader &r, int rows, const std::map<std::string, score_line> &lines)
{
    std::vector<std::vector<xm_cell>> columns(r.channels, std::vector<xm_cell>(rows));
    std::vector<bool> silent(r.channels, true);
    const score_line *echo = nullptr;
    std::vector<std::pair<const row_setting *, const score_line *>> settings;
    for (const auto &entry : lines) {
        const std::string &name = entry.first;
        const score_line &line = entry.second;
        std::vector<std::string> w = words(line.text);
        if (w.size() == 2 && w[1] == "-")
            continue;
        if (const row_setting *setting = row_setting_named(name))
            settings.push_back({setting, &line});
        else if (name == "echo")
            echo = &line;
        else
            at_line(line.number, [&] { write_line(r, columns[r.channel(name)], r.channel(name), w); });
        if (name != "echo" && !row_setting_named(name))
            silent[r.channel(name)] = false;
    }
    if (echo)
        at_line(echo->number,
                [&] { write_echo(columns[r.channel("echo")], columns[r.channel("lead")], words(echo->text)); });
    for (const auto &[setting, line] : settings)
        at_line(line->number,
                [&] { write_row_setting(columns[r.channel(setting->column)], *setting, words(line->text)); });
    if (echo)
        silent[r.channel("echo")] = false;
    for (int c = FIRST_NOTE_CHANNEL; c < r.channels; ++c)
        if (silent[c])
            columns[c][0].note = XM_KEY_OFF;
    xm_pattern p;
    p.rows = rows;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < r.channels; ++c)
            p.cells.push_back(columns[c][row]);
    return p;
}

struct block {
    std::vector<std::string> header;
    std::vector<std::pair<int, std::string>> body;  // line number, text
    int line;
};

void read_pattern(reader &r, const block &b)
{
    const std::vector<std::string> &h = b.header;
    if (h.size() < 2)
        fail("pattern needs a name");
    int rows = DEFAULT_ROWS;
    size_t at = 2;
    if (at < h.size() && h[at] != ":")
        rows = number(h[at++]);
    std::map<std::string, score_line> lines;
    if (at < h.size()) {
        if (h[at] != ":" || at + 2 != h.size())
            fail("pattern header: NAME [ROWS] [: BASE]");
        auto base = r.pattern_index.find(h[at + 1]);
        if (base == r.pattern_index.end())
            fail("unknown base pattern \"" + h[at + 1] + "\"");
        lines = r.pattern_lines[base->second];
    }
    if (r.pattern_index.count(h[1]))
        fail("pattern \"" + h[1] + "\" defined twice");
    for (const auto &[line, text] : b.body) {
        std::vector<std::string> w = words(text);
        at_line(line, [&] {
            if (w[0] != "echo" && !row_setting_named(w[0]))
                r.channel(w[0]);
        });
        lines[w[0]] = {line, text};
    }
    r.pattern_index[h[1]] = r.module.patterns.size();
    r.pattern_lines.push_back(lines);
    r.module.patterns.push_back(build_pattern(r, rows, lines));
}

void read_order(reader &r, const block &b)
{
    for (const auto &[line, text] : b.body)
        for (const std::string &w : words(text)) {
            size_t star = w.find('*');
            std::string name = w.substr(0, star);
            int times = star == std::string::npos ? 1 : number(w.substr(star + 1));
            auto p = r.pattern_index.find(name);
            if (p == r.pattern_index.end())
                at_line(line, [&] { fail("unknown pattern \"" + name + "\""); });
            r.module.order.insert(r.module.order.end(), times, static_cast<uint8_t>(p->second));
        }
}

// A comment starts with a # that begins a word (a sharp follows its note letter).
size_t comment_start(const std::string &text)
{
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
        if (at == 0 || text[at - 1] == ' ')
            return at;
    return std::string::npos;
}

std::vector<block> blocks(const char *score)
{
    std::vector<block> out;
    std::istringstream in(score);
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        text = text.substr(0, comment_start(text));
        if (words(text).empty())
            continue;
        if (text[0] != ' ')
            out.push_back({words(text), {}, number});
        else if (out.empty())
            at_line(number, [] { fail("indented line outside a block"); });
        else
            out.back().body.push_back({number, text});
    }
    return out;
}

}  // namespace

bool read_score(const char *score, xm_module &module, std::string &error)
{
    reader r{module, {}, {}, {}, static_cast<int>(SCORE_CHANNELS.size())};
    module.channels = r.channels;
    try {
        for (const block &b : blocks(score)) {
            at_line(b.line, [&] {
                const std::string &kind = b.header[0];
                if (kind == "riff" && b.header.size() == 2) {
                    for (const auto &[line, text] : b.body)
                        for (const std::string &w : words(text))
                            r.riffs[b.header[1]].push_back(w);
                } else if (kind == "pattern") {
                    read_pattern(r, b);
                } else if (kind == "order") {
                    read_order(r, b);
                } else {
                    fail("unknown block \"" + kind + "\"");
                }
            });
        }
    } catch (score_error &e) {
        error = "line " + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    return true;
}
