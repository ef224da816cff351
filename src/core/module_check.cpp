#include "core/module_check.h"

#include <mikmod.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "scenes/cues.h"

namespace {

// The library's envelope flag bits (its internal header, which is not installed).
constexpr UBYTE ENVELOPE_ON = 1, ENVELOPE_SUSTAIN = 2, ENVELOPE_LOOP = 4;
constexpr int XM_NOTES = 96;                                     // the notes a pattern can play, C-0 to B-7
constexpr ULONG FINETUNE_ZERO = 128, FINETUNE_PAST_TABLE = 112;  // a sample's speed is its finetune + 128

struct envelope_view {
    const char *name;
    UBYTE flags, points, sustain_begin, sustain_end, loop_begin, loop_end;
};

// libmikmod 3.3.11's player trusts these fields: with no point it starts an
// envelope at index 0xFFFF (StartEnvelope), and a sustain or loop index past
// the points sends ProcessEnvelope to read and keep points outside the array.
std::string point_fault(const envelope_view &e)
{
    auto beyond = [&](const char *what, int index) {
        return std::string(e.name) + " envelope's " + what + " point " + std::to_string(index) + " is beyond its " +
               std::to_string(e.points) + " points";
    };
    if (!(e.flags & ENVELOPE_ON))
        return "";
    if (e.points == 0 || e.points > ENVPOINTS)
        return std::string(e.name) + " envelope has " + std::to_string(e.points) + " points";
    if (e.flags & ENVELOPE_SUSTAIN) {
        if (e.sustain_begin >= e.points)
            return beyond("sustain", e.sustain_begin);
        if (e.sustain_end >= e.points)
            return beyond("sustain end", e.sustain_end);
    }
    if (e.flags & ENVELOPE_LOOP) {
        if (e.loop_begin >= e.points)
            return beyond("loop start", e.loop_begin);
        if (e.loop_end >= e.points)
            return beyond("loop end", e.loop_end);
    }
    return "";
}

int pattern_rows(const MODULE &m, int position)
{
    int pattern = m.positions[position];
    return pattern < m.numpat ? m.pattrows[pattern] : 0;
}

// On the Amiga frequency table the player interpolates between two entries
// of its period table, picked by note and finetune (getlogperiod): from
// finetune +112 on, the highest note of an octave reads past the table's end.
std::string finetune_fault(const MODULE &m)
{
    if (m.flags & UF_LINEAR)
        return "";
    for (int n = 0; n < m.numsmp; n++)
        if (m.samples[n].speed >= FINETUNE_ZERO + FINETUNE_PAST_TABLE)
            return "sample " + std::to_string(n + 1) + ": its finetune " +
                   std::to_string(int(m.samples[n].speed) - FINETUNE_ZERO) +
                   " is beyond the Amiga frequency table (at most " + std::to_string(FINETUNE_PAST_TABLE - 1) + ")";
    return "";
}

// The library's track format (munitrk.c): each row starts with a byte of its
// repeat count (top 3 bits) and its length in bytes (low 5, itself included),
// then opcodes, each followed by its operands.
constexpr UBYTE OP_INSTRUMENT = 2, OP_KEYOFF = 28, OP_VOLEFFECTS = 30, OP_XMEFFECTL = 40, OP_LAST = 62;

int operand_count(UBYTE op)
{
    switch (op) {
    case 0:
    case OP_KEYOFF:
    case 58:  // the MED effects F1 to F3
    case 59:
    case 60:
        return 0;
    case OP_VOLEFFECTS:
    case 54:  // IT effect Z, ULT effect 9, MED speed, Oktalyzer arpeggio
    case 56:
    case 57:
    case 61:
        return 2;
    default:
        return op < OP_LAST ? 1 : 0;
    }
}

// Calls visit(opcode, operand) for every operation of one row of a track;
// the operand is null for an operation without one.
template <class Visit>
void for_each_operation_in_row(const UBYTE *row, Visit visit)
{
    const UBYTE *end = row + (*row & 0x1f);
    for (const UBYTE *op = row + 1; op < end; op += 1 + operand_count(*op))
        visit(*op, operand_count(*op) > 0 && op + 1 < end ? op + 1 : nullptr);
}

// Calls visit(track, opcode, operand) for every operation of every track.
template <class Visit>
void for_each_operation(const MODULE &m, Visit visit)
{
    for (int t = 0; t < m.numtrk; t++)
        for (const UBYTE *row = m.tracks[t]; row && (*row & 0x1f); row += *row & 0x1f)
            for_each_operation_in_row(row, [&](UBYTE op, const UBYTE *operand) { visit(t, op, operand); });
}

// Which instruments the patterns select.
std::vector<bool> instruments_played(const MODULE &m)
{
    std::vector<bool> played(size_t(m.numins));
    for_each_operation(m, [&](int, UBYTE op, const UBYTE *operand) {
        if (op == OP_INSTRUMENT && operand && *operand < m.numins)
            played[*operand] = true;
    });
    return played;
}

// The envelope flags of all instruments together.
struct used_flags {
    UBYTE vol = 0, pan = 0, pit = 0;
};

used_flags flags_in_use(const MODULE &m)
{
    used_flags any;
    for (int n = 0; n < m.numins; n++) {
        any.vol |= m.instruments[n].volflg;
        any.pan |= m.instruments[n].panflg;
        any.pit |= m.instruments[n].pitflg;
    }
    return any;
}

// A note whose instrument has no sample for it selects the instrument but
// leaves the channel's envelope flags as the previous instrument set them
// (mplayer.c, pt_playeffects): the envelopes of such an instrument, when the
// patterns select it, must then hold under any instrument's flags.
std::string envelope_fault(const MODULE &m)
{
    const used_flags any = flags_in_use(m);
    const std::vector<bool> played = instruments_played(m);
    for (int n = 0; n < m.numins; n++) {
        const INSTRUMENT &i = m.instruments[n];
        bool borrows = false;
        for (int note = 0; note < XM_NOTES && played[size_t(n)]; note++)
            borrows = borrows || i.samplenumber[note] >= m.numsmp;
        const envelope_view envelopes[] = {
            {"volume", UBYTE(borrows ? any.vol : i.volflg), i.volpts, i.volsusbeg, i.volsusend, i.volbeg, i.volend},
            {"panning", UBYTE(borrows ? any.pan : i.panflg), i.panpts, i.pansusbeg, i.pansusend, i.panbeg, i.panend},
            {"pitch", UBYTE(borrows ? any.pit : i.pitflg), i.pitpts, i.pitsusbeg, i.pitsusend, i.pitbeg, i.pitend},
        };
        for (const envelope_view &e : envelopes) {
            std::string fault = point_fault(e);
            if (!fault.empty())
                return "instrument " + std::to_string(n + 1) + (borrows ? " (notes without a sample)" : "") + ": its " +
                       fault;
        }
    }
    return "";
}

// Effect L sets the envelope position, which the player takes as an index into
// the envelope's points, capped by the last point's tick (DoXMEffectL): from
// 32 on it reads past the points and past the instruments; and it reads the
// last point of the channel's instrument, before the first when it has none.
std::string envelope_position_fault(const MODULE &m)
{
    bool sets_position = false;
    std::string fault;
    for_each_operation(m, [&](int track, UBYTE op, const UBYTE *operand) {
        if (op != OP_XMEFFECTL || !operand)
            return;
        sets_position = true;
        if (*operand >= ENVPOINTS && fault.empty())
            fault = "pattern " + std::to_string(track / m.numchn) + ", channel " +
                    std::to_string(track % m.numchn + 1) + ": effect L sets envelope position " +
                    std::to_string(*operand) + ", which the player reads as a point beyond the " +
                    std::to_string(ENVPOINTS) + " an envelope has";
    });
    const used_flags any = flags_in_use(m);
    const std::vector<bool> played = instruments_played(m);
    for (int n = 0; sets_position && fault.empty() && n < m.numins; n++) {
        const INSTRUMENT &i = m.instruments[n];
        if (played[size_t(n)] &&
            (((any.vol & ENVELOPE_ON) && i.volpts == 0) || ((any.pan & ENVELOPE_ON) && i.panpts == 0)))
            fault = "instrument " + std::to_string(n + 1) +
                    ": effect L reads the last point of its envelopes, and one of them has none";
    }
    return fault;
}

// ---- the song as the player follows it ---------------------------------------

// The operations that move the song (mplayer.c: DoPTEffectB, D, E and F).
constexpr UBYTE OP_JUMP = 14, OP_BREAK = 16, OP_EXTENDED = 17, OP_SPEED = 18;
constexpr UBYTE EXTENDED_LOOP = 0x6, EXTENDED_DELAY = 0xE;
constexpr int NO_LOOP_POSITION = -2;               // POS_NONE
constexpr double SECONDS_PER_TICK_AT_1_BPM = 2.5;  // a tick lasts 2.5 / bpm seconds
constexpr int BPM_LIMIT = 32;                      // the XM loader's: F below it sets the speed, from it the tempo

// What the player keeps of the song between rows (mplayer.c, Player_HandleTick):
// everything that decides where it goes next, and nothing of the sound.
struct song_state {
    int sngpos = 0, patpos = 0, numrow = -1, posjmp = 2, patbrk = 0, patdly = 0, patdly2 = 0;
    int repcrazy = 0, sngspd = 6, bpm = 125;
    int fetched_pos = -1, fetched_row = -1;  // the rows the channels play (kept through a pattern delay)
    std::vector<int> reppos, repcnt;         // each channel's pattern loop

    std::vector<int> key() const
    {
        std::vector<int> k = {sngpos,  patpos,   numrow, posjmp, patbrk,      patdly,
                              patdly2, repcrazy, sngspd, bpm,    fetched_pos, fetched_row};
        k.insert(k.end(), reppos.begin(), reppos.end());
        k.insert(k.end(), repcnt.begin(), repcnt.end());
        return k;
    }
};

struct key_hash {
    size_t operator()(const std::vector<int> &k) const
    {
        // 64-bit FNV-1a, also where size_t has 32 bits (the web build).
        uint64_t h = 14695981039346656037ull;
        for (int v : k)
            h = (h ^ unsigned(v)) * 1099511628211ull;
        return size_t(h);
    }
};

// The effects of one channel's row on tick 0, as the player applies them.
void apply_row_effects(const MODULE &m, song_state &s, int channel, const UBYTE *row)
{
    const bool nowrap = m.flags & UF_NOWRAP, ft2 = m.flags & UF_FT2QUIRKS;
    for_each_operation_in_row(row, [&](UBYTE op, const UBYTE *operand) {
        if (!operand)
            return;
        const int dat = *operand;
        if (op == OP_JUMP && !s.patdly2) {
            if (dat == s.sngpos && s.patbrk == s.patpos)
                return;
            // The song does not loop (mf->loop = 0): a backward jump is ignored
            // unless a break is pending.
            if (!s.patbrk && (dat < s.sngpos || s.sngpos == m.numpos - 1 || (dat == s.sngpos && nowrap))) {
                s.posjmp = 3;
            } else {
                s.sngpos = dat;
                s.posjmp = 2;
                s.patpos = 0;
                if (ft2)
                    s.patbrk = 0;
            }
        } else if (op == OP_BREAK && !s.patdly2) {
            int rows = s.sngpos < m.numpos ? pattern_rows(m, s.sngpos) : 0;
            s.patbrk = dat > rows ? rows : dat;
            if (!s.posjmp) {
                if (s.sngpos == m.numpos - 1 && s.patbrk && m.positions[s.sngpos] == m.numpat - 1 && !nowrap) {
                    s.sngpos = 0;
                    s.posjmp = 2;
                } else {
                    s.posjmp = 3;
                }
            }
        } else if (op == OP_EXTENDED && dat >> 4 == EXTENDED_LOOP) {
            int &reppos = s.reppos[size_t(channel)], &repcnt = s.repcnt[size_t(channel)];
            if (dat & 0xf) {
                if (repcnt)
                    repcnt--;
                else
                    repcnt = dat & 0xf;
                if (repcnt) {
                    if (reppos == NO_LOOP_POSITION)
                        reppos = s.patpos - 1;
                    if (reppos == -1) {
                        s.repcrazy = 1;
                        s.patpos = 0;
                    } else {
                        s.patpos = reppos;
                    }
                } else {
                    reppos = NO_LOOP_POSITION;
                }
            } else {
                reppos = s.patpos - 1;
                if (ft2)
                    s.patbrk = s.patpos;
            }
        } else if (op == OP_EXTENDED && dat >> 4 == EXTENDED_DELAY && !s.patdly2) {
            s.patdly = (dat & 0xf) + 1;
        } else if (op == OP_SPEED && !s.patdly2) {
            if (dat >= BPM_LIMIT)
                s.bpm = dat;
            else if (dat)
                s.sngspd = dat;
        }
    });
}

// The row of a track (munitrk.c, UniFindRow): each stored row says how many
// rows it stands for (its top 3 bits, less one) and its length (the low 5).
const UBYTE *find_row(const UBYTE *track, int row)
{
    for (; track && (*track & 0x1f); track += *track & 0x1f) {
        int repeats = (*track >> 5) + 1;
        if (repeats > row)
            return track;
        row -= repeats;
    }
    return nullptr;
}

// One row boundary of Player_HandleTick: false when the song ends there.
bool next_row(const MODULE &m, song_state &s)
{
    if (s.repcrazy)
        s.repcrazy = 0;
    else
        s.patpos++;
    if (s.patdly) {
        s.patdly2 = s.patdly;
        s.patdly = 0;
    }
    if (s.patdly2 && --s.patdly2 && s.patpos)
        s.patpos--;
    if (s.patpos >= s.numrow && s.numrow > 0 && !s.posjmp)
        s.posjmp = 3;
    if (s.posjmp) {
        s.patpos = s.numrow > 0 ? s.patbrk % s.numrow : 0;
        s.repcrazy = 0;
        s.sngpos += s.posjmp - 2;
        std::fill(s.reppos.begin(), s.reppos.end(), -1);
        s.patbrk = s.posjmp = 0;
        if (s.sngpos < 0)
            s.sngpos = m.numpos - 1;
        if (s.sngpos >= m.numpos || m.positions[s.sngpos] >= m.numpat)
            return false;  // the end: the song does not wrap (mf->wrap = 0)
    }
    if (!s.patdly2) {
        s.numrow = pattern_rows(m, s.sngpos);
        s.fetched_pos = s.sngpos;
        s.fetched_row = s.patpos;
    }
    for (int ch = 0; ch < m.numchn; ch++) {
        int track = m.patterns[m.positions[s.fetched_pos] * m.numchn + ch];
        const UBYTE *row = track < m.numtrk ? find_row(m.tracks[track], s.fetched_row) : nullptr;
        if (row)
            apply_row_effects(m, s, ch, row);
    }
    return true;
}

std::string cue_text(const song_cue &c)
{
    return "position " + std::to_string(c.pos) + " row " + std::to_string(c.row);
}

std::string at(const song_state &s)
{
    return "position " + std::to_string(s.sngpos) + " row " + std::to_string(s.patpos);
}

// The range of positions the song went round since `from`.
std::string round_of(const std::vector<int> &played, size_t from)
{
    auto [low, high] = std::minmax_element(played.begin() + long(from), played.end());
    return low == high ? "position " + std::to_string(*low)
                       : "positions " + std::to_string(*low) + " to " + std::to_string(*high);
}

}  // namespace

bool starts_as_xm(const unsigned char *bytes, size_t size)
{
    static const char SIGNATURE[] = "Extended Module: ";
    return size >= sizeof SIGNATURE - 1 && std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE - 1) == 0;
}

std::string player_fault(const MODULE &m)
{
    for (std::string (*check)(const MODULE &) : {envelope_fault, envelope_position_fault, finetune_fault}) {
        std::string fault = check(m);
        if (!fault.empty())
            return fault;
    }
    return "";
}

// A cue (p, r) holds in a row after r of a position after p, so some later
// position's pattern must have at least r + 2 rows.
std::string cue_fault(const MODULE &m)
{
    for (int c = 0; c < SHOW_CUE_COUNT; c++) {
        const song_cue &cue = SHOW_CUES[c];
        if (m.numpos <= cue.pos + 1)
            return "the song has positions 0 to " + std::to_string(m.numpos - 1) + "; the show waits for position " +
                   std::to_string(cue.pos + 1);
        bool reached = false;
        for (int q = cue.pos + 1; q < m.numpos && !reached; q++)
            reached = pattern_rows(m, q) >= cue.row + 2;
        if (!reached)
            return "no pattern after position " + std::to_string(cue.pos) + " has the " + std::to_string(cue.row + 2) +
                   " rows the show waits for";
    }
    return "";
}

std::string song_fault(const MODULE &m)
{
    song_state s;
    s.sngspd = m.initspeed ? std::min<int>(m.initspeed, BPM_LIMIT) : 6;
    s.bpm = std::max<int>(m.inittempo, BPM_LIMIT);
    s.reppos.assign(size_t(m.numchn), 0);
    s.repcnt.assign(size_t(m.numchn), 0);
    // A state met again comes round for ever: the player keeps nothing else
    // that decides where the song goes. Only its hash is kept.
    std::unordered_map<size_t, size_t> seen;
    std::vector<int> played;
    int next_cue = 0;
    double seconds = 0;
    const std::string waited = " where the show waits";
    for (;;) {
        auto [first, fresh] = seen.emplace(key_hash()(s.key()), played.size());
        if (!fresh)
            return "the song goes round " + round_of(played, first->second) + " for ever (from " + at(s) + ") and " +
                   (next_cue < SHOW_CUE_COUNT ? "never passes " + cue_text(SHOW_CUES[next_cue]) + "," + waited
                                              : std::string("never ends"));
        const song_state before = s;
        if (!next_row(m, s))
            return next_cue < SHOW_CUE_COUNT ? "the song ends after " + at(before) + ", before it passes " +
                                                   cue_text(SHOW_CUES[next_cue]) + "," + waited
                                             : "";
        played.push_back(s.sngpos);
        while (next_cue < SHOW_CUE_COUNT && s.sngpos > SHOW_CUES[next_cue].pos && s.patpos > SHOW_CUES[next_cue].row)
            next_cue++;
        seconds += s.sngspd * SECONDS_PER_TICK_AT_1_BPM / s.bpm;
        if (seconds > SONG_MAX_SECONDS)
            return "the song lasts more than " + std::to_string(SONG_MAX_SECONDS / 60) + " minutes: it is at " + at(s) +
                   " after " + std::to_string(SONG_MAX_SECONDS / 60) + " minutes";
    }
}
