// The XM encoder: the byte layout FastTracker 2 defines, and what libmikmod
// reads back from it.
#include "mikmod_memory.h"
#include "xm_writer.h"

#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Builds one small module that uses the format's less common features and checks its encoding from
// two sides. The layout tests read bytes at fixed offsets in what xm_encode returns, and spoil
// copies of the module to see that an invalid one yields an empty result. The fixture tests hand
// the same bytes to libmikmod, then compare the loaded structures with the source and render the
// song to measure its length and loudness. The expected numbers in both halves come from
// small_module, so a change there must be carried through the tests.
constexpr size_t HEADER_END = 336;                    // 60 bytes of preamble + 276 of header
constexpr int ENVELOPE_ON = 1, ENVELOPE_SUSTAIN = 2;  // libmikmod's envelope flags

// Little-endian, as XM stores its numbers. There is no bounds check, so callers first assert that
// the buffer is long enough.
uint16_t u16_at(const std::vector<uint8_t> &b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t u32_at(const std::vector<uint8_t> &b, size_t at)
{
    // The cast comes before the shift because a high half of 0x8000 or more would not fit a signed
    // int once moved up 16 bits.
    return u16_at(b, at) | static_cast<uint32_t>(u16_at(b, at + 2)) << 16;
}

xm_pattern blank_pattern(int rows, int channels)
{
    xm_pattern p;
    p.rows = rows;
    // Cells lie row by row, so channel c of row r is at r * channels + c.
    p.cells.assign(static_cast<size_t>(rows) * channels, xm_cell{});
    return p;
}

xm_instrument tone(const std::string &name, size_t length)
{
    xm_instrument i;
    i.name = name;
    // A square wave of 16 samples a cycle: 800 samples make 50 cycles. A length of 0 leaves the
    // sample empty for the caller to fill.
    for (size_t n = 0; n < length; ++n)
        i.sample.push_back(static_cast<int16_t>((n % 16 < 8 ? 1 : -1) * 12000));
    return i;
}

// Four channels, three patterns of unusual sizes played in a non-trivial
// order, and two instruments, one of them looped.
xm_module small_module()
{
    xm_module m;
    m.name = "round trip";
    m.channels = 4;
    m.speed = 5;
    m.bpm = 140;
    m.restart = 1;
    m.order = {0, 2, 1, 2};
    m.patterns = {blank_pattern(1, 4), blank_pattern(33, 4), blank_pattern(64, 4)};
    m.patterns[1].cells[0] = {49, 1, 0x40, 0, 0};
    // Row 32, the last of 33, in the last channel: the note starts there and 0x0F with 4 sets the
    // speed to 4, which stays in force for the next position.
    m.patterns[1].cells[4 * 32 + 3] = {61, 2, 0x30, 0x0F, 0x04};
    // libmikmod's mixer takes the tempo from the first row that plays a note
    m.patterns[0].cells[0] = {37, 1, 0, 0, 0};
    m.patterns[0].cells[1] = {0, 0, 0, 0x0F, 140};
    m.patterns[2].cells[0] = {XM_KEY_OFF, 0, 0, 0, 0};
    m.instruments = {tone("square", 800), tone("looped", 1000)};
    m.instruments[1].loop = true;
    m.instruments[1].loop_start = 200;
    m.instruments[1].loop_length = 400;
    m.instruments[1].volume = 48;
    m.instruments[1].volume_envelope = {{0, 64}, {10, 32}, {40, 0}};
    m.instruments[1].sustain = true;
    // Points count from 0, so the note holds at {10, 32}, half volume, until a key-off.
    m.instruments[1].sustain_point = 1;
    m.instruments[1].fadeout = 512;
    return m;
}

TEST(XmEncoderLayout, HeaderFields)
{
    xm_module m = small_module();
    std::vector<uint8_t> b = xm_encode(m);
    ASSERT_GT(b.size(), HEADER_END);
    EXPECT_EQ(0, std::memcmp(b.data(), "Extended Module: ", 17));
    EXPECT_EQ(0, std::memcmp(b.data() + 17, "round trip", 10));
    EXPECT_EQ(0x1A, b[37]);
    EXPECT_EQ(0x0104, u16_at(b, 58));
    // The header size counts from its own offset: 60 + 276 = HEADER_END, where the first pattern
    // begins.
    EXPECT_EQ(276u, u32_at(b, 60));
    EXPECT_EQ(4, u16_at(b, 64));  // song length
    EXPECT_EQ(1, u16_at(b, 66));  // restart
    EXPECT_EQ(4, u16_at(b, 68));  // channels
    EXPECT_EQ(3, u16_at(b, 70));  // patterns
    EXPECT_EQ(2, u16_at(b, 72));  // instruments
    EXPECT_EQ(1, u16_at(b, 74));  // linear frequency table
    EXPECT_EQ(5, u16_at(b, 76));
    EXPECT_EQ(140, u16_at(b, 78));
    // The order table starts at byte 80, so byte 81 is the second entry, pattern 2, and byte 84 is
    // the first past the four in use.
    EXPECT_EQ(2, b[81]);
    EXPECT_EQ(0, b[84]);  // unused order entries
}

TEST(XmEncoderLayout, CellPacking)
{
    xm_module m = small_module();
    m.patterns = {blank_pattern(1, 4)};
    m.order = {0};
    // With a single order entry, the restart position of 1 from small_module would be past the end
    // and the encoder would refuse the module.
    m.restart = 0;
    m.patterns[0].cells[0] = {49, 1, 0x40, 0x0C, 0x20};  // all five fields: stored raw
    m.patterns[0].cells[1] = {0, 2, 0, 0x0F, 0};         // instrument and effect
    m.patterns[0].cells[3] = {0, 0, 0, 0, 0x37};         // arpeggio parameter alone
    std::vector<uint8_t> b = xm_encode(m);
    ASSERT_GT(b.size(), HEADER_END + 9);
    EXPECT_EQ(9u, u32_at(b, HEADER_END));
    EXPECT_EQ(0, b[HEADER_END + 4]);
    EXPECT_EQ(1, u16_at(b, HEADER_END + 5));
    // A byte with the top bit set is a mask of the fields that follow: 0x8A = 0x80 + 2
    // (instrument) + 8 (effect), 0x90 = 0x80 + 0x10 (parameter). The untouched third cell is a
    // bare 0x80, and a zero parameter is left out.
    const std::vector<uint8_t> packed = {49, 1, 0x40, 0x0C, 0x20, 0x8A, 2, 0x0F, 0x80, 0x90, 0x37};
    ASSERT_EQ(packed.size(), u16_at(b, HEADER_END + 7));
    EXPECT_EQ(packed, std::vector<uint8_t>(b.begin() + HEADER_END + 9, b.begin() + HEADER_END + 9 + packed.size()));
}

TEST(XmEncoderLayout, SampleDataIsDeltaEncoded)
{
    xm_module m = small_module();
    m.instruments = {tone("deltas", 0)};
    m.instruments[0].sample = {100, -100, 32767, -32768};
    // The patterns still name instrument 2, which is gone now, so their cells are blanked to keep
    // the module valid.
    for (xm_pattern &p : m.patterns)
        p.cells.assign(p.cells.size(), xm_cell{});
    std::vector<uint8_t> b = xm_encode(m);
    ASSERT_GE(b.size(), 8u);
    // Each value is the difference from the sample before, modulo 65536: -100 - 100 = -200, 32767
    // + 100 = 32867, and -32768 - 32767 = -65535, which wraps to 1.
    const std::vector<uint16_t> deltas = {100, static_cast<uint16_t>(-200), static_cast<uint16_t>(32867), 1};
    for (size_t n = 0; n < deltas.size(); ++n)
        EXPECT_EQ(deltas[n], u16_at(b, b.size() - 8 + 2 * n)) << "sample " << n;
    // The only instrument ends the file, so its parts are found backwards: 8 bytes of data, a
    // 40-byte sample header before them, and the 263-byte instrument header before that.
    const size_t sample_header = b.size() - 8 - 40;
    EXPECT_EQ(8u, u32_at(b, sample_header));          // length in bytes
    EXPECT_EQ(16, b[sample_header + 14] & 16);        // 16-bit flag
    EXPECT_EQ(263u, u32_at(b, sample_header - 263));  // instrument header size
}

struct invalid_case {
    const char *name;
    std::function<void(xm_module &)> spoil;
};

// Limits are probed just past their edge: restart 4 with positions 0 to 3, sustain point 3 with
// points 0 to 2, and a loop of 200 + 801 = 1001 in a sample of 1000.
const invalid_case INVALID_CASES[] = {
    {"odd channel count", [](xm_module &m) { m.channels = 3; }},
    {"too many channels", [](xm_module &m) { m.channels = 34; }},
    {"no order", [](xm_module &m) { m.order.clear(); }},
    {"order names a missing pattern", [](xm_module &m) { m.order.push_back(3); }},
    {"order longer than its table", [](xm_module &m) { m.order.assign(257, 0); }},
    {"restart past the order", [](xm_module &m) { m.restart = 4; }},
    {"pattern without rows", [](xm_module &m) { m.patterns[0] = blank_pattern(0, 4); }},
    {"pattern of 257 rows", [](xm_module &m) { m.patterns[0] = blank_pattern(257, 4); }},
    {"cells for the wrong channel count", [](xm_module &m) { m.patterns[1].cells.pop_back(); }},
    {"note beyond key off", [](xm_module &m) { m.patterns[1].cells[0].note = XM_KEY_OFF + 1; }},
    {"missing instrument", [](xm_module &m) { m.patterns[1].cells[0].instrument = 3; }},
    {"13 envelope points", [](xm_module &m) { m.instruments[1].volume_envelope.resize(13); }},
    {"sustain past the envelope", [](xm_module &m) { m.instruments[1].sustain_point = 3; }},
    {"loop past the sample", [](xm_module &m) { m.instruments[1].loop_length = 801; }},
};

TEST(XmEncoderLayout, RejectsWhatTheFormatCannotHold)
{
    // The unspoiled module must encode, or every case below would pass without its fault being
    // noticed.
    ASSERT_FALSE(xm_encode(small_module()).empty());
    for (const invalid_case &c : INVALID_CASES) {
        xm_module m = small_module();
        c.spoil(m);
        EXPECT_TRUE(xm_encode(m).empty()) << c.name;
    }
}

class XmEncoderLibmikmod : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = load_module(xm_encode(small_module()));
        // A fatal failure here keeps the test body from running, so the tests may use module
        // without checking it.
        ASSERT_NE(nullptr, module) << MikMod_strerror(MikMod_errno);
    }
    void TearDown() override { free_module(module); }
    MODULE *module = nullptr;
};

TEST_F(XmEncoderLibmikmod, ReadsSongLayout)
{
    EXPECT_STREQ("round trip", module->songname);
    EXPECT_EQ(4, module->numchn);
    EXPECT_EQ(4, module->numpos);
    EXPECT_EQ(3, module->numpat);
    EXPECT_EQ(5, module->initspeed);
    EXPECT_EQ(140, module->inittempo);
    EXPECT_EQ(1, module->reppos);
    const int order[] = {0, 2, 1, 2};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(order[p], module->positions[p]) << "position " << p;
    const int rows[] = {1, 33, 64};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(rows[p], module->pattrows[p]) << "pattern " << p;
}

TEST_F(XmEncoderLibmikmod, ReadsInstrumentsAndSamples)
{
    ASSERT_EQ(2, module->numins);
    ASSERT_EQ(2, module->numsmp);
    EXPECT_STREQ("square", module->instruments[0].insname);
    EXPECT_STREQ("looped", module->instruments[1].insname);
    EXPECT_EQ(800u, module->samples[0].length);
    EXPECT_EQ(0, module->samples[0].flags & SF_LOOP);
    // Lengths are in samples, not in the 2000 bytes that the 16-bit data takes.
    EXPECT_EQ(1000u, module->samples[1].length);
    EXPECT_EQ(200u, module->samples[1].loopstart);
    // libmikmod keeps the loop's end, not its length: 200 + 400.
    EXPECT_EQ(600u, module->samples[1].loopend);
    EXPECT_NE(0, module->samples[1].flags & SF_LOOP);
    EXPECT_NE(0, module->samples[1].flags & SF_16BITS);
    EXPECT_EQ(48, module->samples[1].volume);
    const INSTRUMENT &looped = module->instruments[1];
    EXPECT_EQ(3, looped.volpts);
    EXPECT_NE(0, looped.volflg & ENVELOPE_ON);
    EXPECT_NE(0, looped.volflg & ENVELOPE_SUSTAIN);
    EXPECT_EQ(1, looped.volsusbeg);
    EXPECT_EQ(10, looped.volenv[1].pos);
    EXPECT_EQ(32 * 4, looped.volenv[1].val);  // libmikmod keeps envelopes at 0..256
    EXPECT_EQ(0, module->instruments[0].volflg & ENVELOPE_ON);
}

// The peak of a position, from one block after its start, clear of the
// previous position's last notes.
int loudest(const rendering &r, int position)
{
    // Positions are stored in stereo frames, while samples holds left and right in turn, hence the
    // factor 2. A position no longer than one block leaves nothing to scan and gives 0.
    const size_t start = (r.position_start[position] + RENDER_BLOCK) * 2;
    const size_t end = position + 1 < static_cast<int>(r.position_start.size()) ? r.position_start[position + 1] * 2
                                                                                : r.samples.size();
    int peak = 0;
    for (size_t n = start; n < end; ++n)
        peak = std::max(peak, std::abs(r.samples[n] - 128));
    return peak;
}

// The notes of patterns 0 and 1 sound, the key-off of pattern 2 silences, and the
// song ends after its last position instead of looping back to the restart
// position.
TEST_F(XmEncoderLibmikmod, PlaysOnceAndSounds)
{
    rendering r = render_module(module, 30.0);
    EXPECT_TRUE(r.ended);
    ASSERT_EQ(4u, r.position_start.size());
    // 1 + 64 + 32 rows at speed 5, then the last row of pattern 1 sets speed 4
    // for itself and the 64 rows after it; the mixer's ticks at 140 BPM are
    // whole sample frames.
    const size_t ticks = (1 + 64 + 32) * 5 + (1 + 64) * 4;
    // 97 * 5 + 65 * 4 = 745 ticks. The integer division is done before the multiplication in order
    // to drop each tick's fraction, as the mixer does.
    const size_t frames = ticks * (RENDER_RATE * 125 / (140 * 50));
    EXPECT_NEAR(frames, r.samples.size() / 2, RENDER_BLOCK);
    EXPECT_GT(loudest(r, 0), 4);
    // Position 3 plays pattern 2 again but is not expected to be silent: the key-off is in channel
    // 0, and the looped note was started in channel 3.
    EXPECT_EQ(0, loudest(r, 1));
    EXPECT_GT(loudest(r, 2), 4);
}

}  // namespace
