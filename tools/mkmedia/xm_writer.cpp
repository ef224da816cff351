// Writes FastTracker 2 extended modules, version 1.04: the song header with its
// order table, the patterns packed cell by cell, then each instrument with its
// single sample, whose 16-bit data is stored as differences between neighbours.
#include "xm_writer.h"

#include <algorithm>

namespace {

constexpr char SIGNATURE[] = "Extended Module: ";
constexpr char TRACKER_NAME[] = "plonkavia mkmedia";
constexpr int NAME_LENGTH = 20;
constexpr int ITEM_NAME_LENGTH = 22;
constexpr uint16_t VERSION = 0x0104;
// The size field's 4 bytes, eight 16-bit fields and the 256-byte order table: 4 + 16 + 256 = 276.
constexpr uint32_t HEADER_SIZE = 276;  // counted from the size field on
constexpr uint16_t LINEAR_FREQUENCIES = 1;
constexpr int ORDER_TABLE_SIZE = 256;
// 4 bytes of size, 1 of packing type, 2 of row count and 2 of packed size.
constexpr uint32_t PATTERN_HEADER_SIZE = 9;
constexpr uint32_t INSTRUMENT_HEADER_SIZE = 263;
// Three 32-bit fields, six single bytes and the 22-byte name: 12 + 6 + 22 = 40.
constexpr uint32_t SAMPLE_HEADER_SIZE = 40;
constexpr int NOTE_COUNT = 96;
constexpr int ENVELOPE_POINTS = 12;
constexpr int MAX_INSTRUMENTS = 128;
constexpr int MAX_PATTERNS = 256;
constexpr int MAX_CHANNELS = 32;
constexpr int MAX_ROWS = 256;

// Packed cells: a byte with the top bit set says which fields follow.
constexpr uint8_t PACKED = 0x80, HAS_NOTE = 1, HAS_INSTRUMENT = 2, HAS_VOLUME = 4, HAS_EFFECT = 8, HAS_PARAM = 16;
constexpr uint8_t ENVELOPE_ON = 1, ENVELOPE_SUSTAIN = 2;
constexpr uint8_t LOOP_FORWARD = 1, SAMPLE_16_BITS = 16;

// Grows the file in memory. Numbers go low byte first, as the format wants: 0x0104 becomes 04 01.
struct writer {
    std::vector<uint8_t> bytes;

    void u8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v)
    {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // Fixed-width field: longer text is cut and shorter text filled with zeros, so a name that
    // fills the width has no terminator.
    void text(const std::string &s, size_t width)
    {
        size_t n = std::min(s.size(), width);
        bytes.insert(bytes.end(), s.begin(), s.begin() + n);
        zeros(width - n);
    }
    // Overwrites two bytes already written, for a size that is known only after the data behind
    // it.
    void put_u16_at(size_t at, unsigned v)
    {
        bytes[at] = static_cast<uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
};

// Checks the counts and indices that the write functions rely on without testing again: they
// subtract sizes from fixed table lengths, which would wrap around if a table were too long.
bool valid(const xm_module &m)
{
    if (m.channels < 2 || m.channels > MAX_CHANNELS || m.channels % 2 != 0)
        return false;
    if (m.order.empty() || m.order.size() > ORDER_TABLE_SIZE)
        return false;
    if (m.patterns.empty() || m.patterns.size() > MAX_PATTERNS)
        return false;
    if (m.instruments.size() > MAX_INSTRUMENTS)
        return false;
    if (m.restart < 0 || m.restart >= static_cast<int>(m.order.size()))
        return false;
    for (uint8_t entry : m.order)
        if (entry >= m.patterns.size())
            return false;
    for (const xm_pattern &p : m.patterns) {
        if (p.rows < 1 || p.rows > MAX_ROWS)
            return false;
        if (p.cells.size() != static_cast<size_t>(p.rows) * m.channels)
            return false;
        // Instrument numbers in cells start at 1, with 0 for none, so a number equal to the
        // instrument count is still valid.
        for (const xm_cell &c : p.cells)
            if (c.note > XM_KEY_OFF || c.instrument > m.instruments.size())
                return false;
    }
    for (const xm_instrument &i : m.instruments) {
        if (i.volume_envelope.size() > ENVELOPE_POINTS)
            return false;
        // This also refuses a sustain point on an empty envelope, as no index is below 0.
        if (i.sustain && i.sustain_point >= i.volume_envelope.size())
            return false;
        if (i.loop && (i.loop_length == 0 || i.loop_start + i.loop_length > i.sample.size()))
            return false;
    }
    return true;
}

void write_header(writer &w, const xm_module &m)
{
    // The signature goes in without its terminating zero.
    w.text(SIGNATURE, sizeof SIGNATURE - 1);
    w.text(m.name, NAME_LENGTH);
    w.u8(0x1A);
    w.text(TRACKER_NAME, NAME_LENGTH);
    w.u16(VERSION);
    w.u32(HEADER_SIZE);
    w.u16(static_cast<unsigned>(m.order.size()));
    w.u16(static_cast<unsigned>(m.restart));
    w.u16(static_cast<unsigned>(m.channels));
    w.u16(static_cast<unsigned>(m.patterns.size()));
    w.u16(static_cast<unsigned>(m.instruments.size()));
    w.u16(LINEAR_FREQUENCIES);
    w.u16(static_cast<unsigned>(m.speed));
    w.u16(static_cast<unsigned>(m.bpm));
    w.bytes.insert(w.bytes.end(), m.order.begin(), m.order.end());
    // The order table has a fixed size in the file; the count written earlier says how many
    // entries are in use.
    w.zeros(ORDER_TABLE_SIZE - m.order.size());
}

// A cell with all five fields is stored whole; any other cell as a flag byte
// followed by the fields present.
void write_cell(writer &w, const xm_cell &c)
{
    // A reader tells the two forms apart by the top bit of the first byte, so a cell stored whole
    // relies on its note staying below 0x80.
    if (c.note && c.instrument && c.volume && c.effect && c.param) {
        for (uint8_t v : {c.note, c.instrument, c.volume, c.effect, c.param})
            w.u8(v);
        return;
    }
    // Zero means absent in every field. Note 49 with instrument 1 gives flags 0x80 + 1 + 2 = 0x83
    // and the bytes 83 31 01; an empty cell is the single byte 0x80.
    uint8_t flags = PACKED | (c.note ? HAS_NOTE : 0) | (c.instrument ? HAS_INSTRUMENT : 0) |
                    (c.volume ? HAS_VOLUME : 0) | (c.effect ? HAS_EFFECT : 0) | (c.param ? HAS_PARAM : 0);
    w.u8(flags);
    if (c.note)
        w.u8(c.note);
    if (c.instrument)
        w.u8(c.instrument);
    if (c.volume)
        w.u8(c.volume);
    if (c.effect)
        w.u8(c.effect);
    if (c.param)
        w.u8(c.param);
}

void write_pattern(writer &w, const xm_pattern &p)
{
    w.u32(PATTERN_HEADER_SIZE);
    w.u8(0);  // packing type
    w.u16(static_cast<unsigned>(p.rows));
    // The packed size depends on the cells, so two bytes are held here and filled in at the end.
    // The largest pattern, 256 rows of 32 channels at 5 bytes a cell, takes 40960 bytes and still
    // fits 16 bits.
    size_t size_at = w.bytes.size();
    w.u16(0);
    size_t start = w.bytes.size();
    for (const xm_cell &c : p.cells)
        write_cell(w, c);
    w.put_u16_at(size_at, static_cast<unsigned>(w.bytes.size() - start));
}

void write_envelope(writer &w, const std::vector<xm_envelope_point> &points)
{
    for (const xm_envelope_point &p : points) {
        w.u16(p.frame);
        w.u16(p.value);
    }
    // The envelope takes 48 bytes whatever its length: three points use 12 and leave 36 zeros.
    w.zeros((ENVELOPE_POINTS - points.size()) * 4);
}

// Writes the instrument header and the header of its one sample; the sample data must follow
// directly. The order of the calls is the file layout, so moving one shifts every later field.
void write_instrument(writer &w, const xm_instrument &i)
{
    size_t start = w.bytes.size();
    w.u32(INSTRUMENT_HEADER_SIZE);
    w.text(i.name, ITEM_NAME_LENGTH);
    w.u8(0);   // type
    w.u16(1);  // one sample
    w.u32(SAMPLE_HEADER_SIZE);
    w.zeros(NOTE_COUNT);  // every note plays sample 0
    write_envelope(w, i.volume_envelope);
    write_envelope(w, {});  // no panning envelope
    w.u8(static_cast<unsigned>(i.volume_envelope.size()));
    w.u8(0);
    w.u8(i.sustain_point);
    w.u8(0);  // envelope loop start and end
    w.u8(0);
    w.zeros(3);  // panning sustain and loop
    // The sustain flag is set only along with an envelope, since an empty one is switched off
    // entirely.
    w.u8(i.volume_envelope.empty() ? 0 : ENVELOPE_ON | (i.sustain ? ENVELOPE_SUSTAIN : 0));
    w.u8(0);     // panning envelope off
    w.zeros(4);  // no auto-vibrato
    w.u16(i.fadeout);
    // Fills up to the size declared at the start: the fields so far take 241 bytes, leaving 22 of
    // the 263.
    w.zeros(INSTRUMENT_HEADER_SIZE - (w.bytes.size() - start));

    // The file counts sample length and loop in bytes, the module in 16-bit values, hence the
    // doubling: 1000 values are 2000 bytes.
    w.u32(static_cast<uint32_t>(i.sample.size() * 2));
    w.u32(i.loop ? i.loop_start * 2 : 0);
    w.u32(i.loop ? i.loop_length * 2 : 0);
    w.u8(i.volume);
    // Finetune and relative note are signed and stored in two's complement, so -12 becomes 0xF4.
    w.u8(static_cast<uint8_t>(i.finetune));
    w.u8(SAMPLE_16_BITS | (i.loop ? LOOP_FORWARD : 0));
    w.u8(i.panning);
    w.u8(static_cast<uint8_t>(i.relative_note));
    w.u8(0);  // reserved
    w.text(i.name, ITEM_NAME_LENGTH);
}

void write_sample_data(writer &w, const std::vector<int16_t> &sample)
{
    // Differences are taken modulo 65536, so even a jump from -30000 to 30000 fits as 60000 and
    // the reader's wrapping sum restores it. The samples 100, 90 are stored as 100, 65526.
    // Starting at 0 for each sample makes the first difference the value itself.
    uint16_t previous = 0;
    for (int16_t s : sample) {
        uint16_t value = static_cast<uint16_t>(s);
        w.u16(static_cast<uint16_t>(value - previous));
        previous = value;
    }
}

}  // namespace

// An invalid module gives an empty result, which a caller can tell from success because a valid
// one has at least its header. All patterns come before the first instrument, and each sample's
// data comes before the next instrument.
std::vector<uint8_t> xm_encode(const xm_module &m)
{
    if (!valid(m))
        return {};
    writer w;
    write_header(w, m);
    for (const xm_pattern &p : m.patterns)
        write_pattern(w, p);
    for (const xm_instrument &i : m.instruments) {
        write_instrument(w, i);
        write_sample_data(w, i.sample);
    }
    return w.bytes;
}
