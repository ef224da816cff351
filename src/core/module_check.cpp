#include "core/module_check.h"

#include <mikmod.h>

#include <cstring>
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

// Calls visit(track, opcode, operand) for every operation of every track; the
// operand is null for an operation without one.
template <class Visit>
void for_each_operation(const MODULE &m, Visit visit)
{
    for (int t = 0; t < m.numtrk; t++)
        for (const UBYTE *row = m.tracks[t]; row && (*row & 0x1f); row += *row & 0x1f) {
            const UBYTE *end = row + (*row & 0x1f);
            for (const UBYTE *op = row + 1; op < end; op += 1 + operand_count(*op))
                visit(t, *op, operand_count(*op) > 0 && op + 1 < end ? op + 1 : nullptr);
        }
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
