// The show's music as generated: its layout against the cues the scenes wait
// for, its length, its determinism, and its levels when libmikmod plays it
// the way the show does.
#include "mikmod_memory.h"
#include "music.h"
#include "score.h"

#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

constexpr uint8_t EFFECT_TEMPO = 0x0F;
constexpr int SPEED_LIMIT = 0x20;   // Fxx below this sets the speed, else the tempo
constexpr int MIN_POSITIONS = 105;  // the closing scene waits for row 1 of position 104

// First position of each scene's stretch, and the end of the last one.
const int SCENE_STARTS[] = {0, 3, 15, 29, 50, 72, 86, 101, 105};
const char *const SCENE_NAMES[] = {"title", "earth", "spiral", "split", "bump", "stars", "credits", "closing"};
constexpr int SCENES = 8;

struct row_need {
    int position, rows;
    const char *cue;
};

const row_need ROW_NEEDS[] = {
    {1, 9, "the second shot of the title at row 8"},
    {28, 33, "row 32 of position 28"},
    {29, 34, "zik_pos(28, 32): the tear at row 33 of position 29"},
    {35, 53, "row 52 of position 35"},
    {36, 54, "zik_pos(35, 52): the second picture at row 53 of position 36"},
    {53, 33, "row 32 of position 53"},
    {54, 34, "zik_pos(53, 32): the waves settle at row 33 of position 54"},
};

// Seconds the module plays, walked row by row with its speed and tempo
// commands, with libmikmod's ticks of whole sample frames.
double playing_seconds(const xm_module &m)
{
    int speed = m.speed, bpm = m.bpm;
    long long frames = 0;
    for (uint8_t entry : m.order) {
        const xm_pattern &p = m.patterns[entry];
        for (int row = 0; row < p.rows; ++row) {
            for (int c = 0; c < m.channels; ++c) {
                const xm_cell &cell = p.cells[static_cast<size_t>(row) * m.channels + c];
                if (cell.effect != EFFECT_TEMPO || cell.param == 0)
                    continue;
                if (cell.param < SPEED_LIMIT)
                    speed = cell.param;
                else
                    bpm = cell.param;
            }
            frames += static_cast<long long>(speed) * (RENDER_RATE * 125 / (bpm * 50));
        }
    }
    return static_cast<double>(frames) / RENDER_RATE;
}

class Music : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        composed = compose_music(composition, error);
        composition_error = error;
        bytes = make_music();
        module = load_module(bytes);
        if (module)
            played = render_module(module, 600);
    }
    static void TearDownTestSuite() { free_module(module); }
    void SetUp() override
    {
        ASSERT_TRUE(composed) << composition_error;
        ASSERT_NE(nullptr, module) << MikMod_strerror(MikMod_errno);
    }

    static inline bool composed = false;
    static inline std::string composition_error;
    static inline xm_module composition;
    static inline std::vector<uint8_t> bytes;
    static inline MODULE *module = nullptr;
    static inline rendering played;
};

TEST_F(Music, LoadsWithEnoughPositions)
{
    EXPECT_GE(module->numpos, MIN_POSITIONS);
    EXPECT_EQ(static_cast<int>(composition.order.size()), module->numpos);
    EXPECT_EQ(static_cast<int>(SCORE_CHANNELS.size()), module->numchn);
    EXPECT_EQ(static_cast<int>(composition.instruments.size()), module->numins);
}

TEST_F(Music, PositionsAreLongEnoughForTheCues)
{
    for (const row_need &need : ROW_NEEDS)
        EXPECT_GE(module->pattrows[module->positions[need.position]], need.rows) << need.cue;
}

TEST_F(Music, HasAtLeastSixteenDistinctPatterns)
{
    std::set<std::vector<uint8_t>> contents;
    std::set<uint8_t> played_patterns(composition.order.begin(), composition.order.end());
    for (uint8_t p : played_patterns) {
        std::vector<uint8_t> cells;
        for (const xm_cell &c : composition.patterns[p].cells)
            cells.insert(cells.end(), {c.note, c.instrument, c.volume, c.effect, c.param});
        contents.insert(cells);
    }
    EXPECT_GE(contents.size(), 16u);
}

// No block comes back unchanged: every position plays a pattern of its own
// (a new line, a drop or a fill at least).
TEST_F(Music, EveryRepeatBringsAChange)
{
    std::map<std::vector<uint8_t>, size_t> first_position;
    for (size_t pos = 0; pos < composition.order.size(); ++pos) {
        std::vector<uint8_t> cells;
        for (const xm_cell &c : composition.patterns[composition.order[pos]].cells)
            cells.insert(cells.end(), {c.note, c.instrument, c.volume, c.effect, c.param});
        auto [at, fresh] = first_position.insert({cells, pos});
        EXPECT_TRUE(fresh) << "position " << pos << " plays position " << at->second << " again";
    }
}

// Each scene's stretch has an arrangement of its own, and the position before
// each change plays a pattern heard nowhere else: the fill or break into it.
TEST_F(Music, EachSceneHasItsOwnPatternsAndAFillIntoTheNext)
{
    std::vector<int> scene_of_pattern(composition.patterns.size(), -1);
    for (int s = 0; s < SCENES; ++s)
        for (int p = SCENE_STARTS[s]; p < SCENE_STARTS[s + 1]; ++p) {
            int &owner = scene_of_pattern[composition.order[p]];
            EXPECT_TRUE(owner == -1 || owner == s)
                << "position " << p << " of " << SCENE_NAMES[s] << " repeats a pattern of " << SCENE_NAMES[owner];
            owner = s;
        }
    for (int s = 1; s < SCENES; ++s) {
        const int fill = SCENE_STARTS[s] - 1;
        EXPECT_EQ(1, std::count(composition.order.begin(), composition.order.end(), composition.order[fill]))
            << "position " << fill << " before " << SCENE_NAMES[s];
    }
}

TEST_F(Music, LastsFiveToEightMinutes)
{
    const double seconds = playing_seconds(composition);
    EXPECT_GE(seconds, 5 * 60.0);
    EXPECT_LE(seconds, 8 * 60.0);
    EXPECT_NEAR(seconds * RENDER_RATE, played.samples.size() / 2.0, RENDER_BLOCK);
}

// The show plays the song once: the player stops after the last position and
// the position holds at the end of the order.
TEST_F(Music, PlaysOnceAndHoldsAtTheEnd)
{
    EXPECT_TRUE(played.ended);
    EXPECT_EQ(static_cast<size_t>(module->numpos), played.position_start.size());
    EXPECT_EQ(module->numpos, module->sngpos);
}

TEST_F(Music, GeneratesTheSameBytesEveryTime)
{
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, make_music());
}

struct level {
    int peak = 0;
    size_t clipped = 0;
    double rms = 0;
};

level measure(const rendering &r, int first_position, int end_position)
{
    const size_t start = r.position_start[first_position] * 2;
    const size_t end = end_position < static_cast<int>(r.position_start.size()) ? r.position_start[end_position] * 2
                                                                                : r.samples.size();
    level l;
    double sum = 0;
    for (size_t n = start; n < end; ++n) {
        const int v = r.samples[n] - 128;
        l.peak = std::max(l.peak, std::abs(v));
        l.clipped += r.samples[n] == 0 || r.samples[n] == 255;
        sum += static_cast<double>(v) * v;
    }
    l.rms = std::sqrt(sum / static_cast<double>(end - start));
    return l;
}

// 8-bit output as the show mixes it: no sample at the limits, and every
// stretch well above the few steps of quantisation noise.
TEST_F(Music, EachSceneIsLoudWithoutClipping)
{
    constexpr int CLIP_PEAK = 127;
    constexpr double WHISPER_RMS = 8;  // about -24 dB below full scale
    ASSERT_EQ(static_cast<size_t>(MIN_POSITIONS), played.position_start.size());
    for (int s = 0; s < SCENES; ++s) {
        const level l = measure(played, SCENE_STARTS[s], SCENE_STARTS[s + 1]);
        EXPECT_EQ(0u, l.clipped) << SCENE_NAMES[s];
        EXPECT_LT(l.peak, CLIP_PEAK) << SCENE_NAMES[s];
        EXPECT_GT(l.rms, WHISPER_RMS) << SCENE_NAMES[s];
    }
}

double decibels(double rms) { return 20 * std::log10(rms / 128); }

// RMS of the mono mix of samples [first, last) (sample frames).
double rms_of(const rendering &r, size_t first, size_t last)
{
    double sum = 0;
    for (size_t n = first; n < last; ++n) {
        const double v = (r.samples[2 * n] + r.samples[2 * n + 1] - 256) / 2.0;
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(last - first));
}

constexpr int LAST_CHORD = 103, SHOW_END = 104;  // the show stops at row 1 of position 104

// The song follows the show: between the quietest and the loudest five
// seconds (a window every second, up to the last chord) lie at least 8 dB.
TEST_F(Music, QuietAndLoudStretchesFollowTheShow)
{
    constexpr double MIN_RANGE_DB = 8;
    const size_t window = 5 * RENDER_RATE, end = played.position_start[LAST_CHORD];
    double quietest = 1e9, loudest = 0;
    for (size_t start = 0; start + window <= end; start += RENDER_RATE) {
        const double rms = rms_of(played, start, start + window);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_GE(decibels(loudest) - decibels(quietest), MIN_RANGE_DB)
        << "quietest " << decibels(quietest) << " dB, loudest " << decibels(loudest) << " dB";
}

// The last chord sounds for a while and has died away before the show stops.
TEST_F(Music, TheLastChordRingsOutBeforeTheShowStops)
{
    constexpr double RINGS_RMS = 4, SILENT_PEAK = 1;
    const size_t chord = played.position_start[LAST_CHORD], stop = played.position_start[SHOW_END];
    EXPECT_GT(rms_of(played, chord, chord + 2 * RENDER_RATE), RINGS_RMS);
    const size_t tail = stop - 3 * RENDER_RATE / 10;
    int peak = 0;
    for (size_t n = 2 * tail; n < played.samples.size(); ++n)
        peak = std::max(peak, std::abs(played.samples[n] - 128));
    EXPECT_LE(peak, SILENT_PEAK) << "the last 0.3 s before position 104 and what follows";
}

// The module with only the named channels playing; every speed, tempo and
// volume command stays, so the timing and the song's gain are the same.
std::vector<uint8_t> only_channels(xm_module m, const std::set<std::string> &kept)
{
    for (xm_pattern &p : m.patterns)
        for (size_t i = 0; i < p.cells.size(); ++i)
            if (!kept.count(SCORE_CHANNELS[i % SCORE_CHANNELS.size()])) {
                p.cells[i].note = 0;
                p.cells[i].instrument = 0;
                p.cells[i].volume = 0;
            }
    return xm_encode(m);
}

double rms_of_channels(const xm_module &m, const std::set<std::string> &kept)
{
    MODULE *part = load_module(only_channels(m, kept));
    EXPECT_NE(nullptr, part);
    if (!part)
        return 0;
    const rendering r = render_module(part, 600);
    free_module(part);
    return rms_of(r, 0, r.samples.size() / 2);
}

// A light low end: the kick and the bass together no louder than the lead
// with its echo, and the hats well audible beside it.
TEST_F(Music, TheLeadRisesAboveTheLowEndAndTheHatsAreHeard)
{
    constexpr double HATS_BELOW_LEAD_DB = 16;
    const double low = rms_of_channels(composition, {"kick", "bass"});
    const double lead = rms_of_channels(composition, {"lead", "echo"});
    const double hats = rms_of_channels(composition, {"hat"});
    EXPECT_LE(decibels(low), decibels(lead)) << "kick and bass " << decibels(low) << " dB";
    EXPECT_GE(decibels(hats), decibels(lead) - HATS_BELOW_LEAD_DB) << "hats " << decibels(hats) << " dB";
    EXPECT_GT(decibels(low), decibels(lead) - 12) << "the low end is still there";
}

struct score_fault {
    const char *name, *score, *error;
};

const score_fault SCORE_FAULTS[] = {
    {"unknown block", "tune x\n", "line 1: unknown block \"tune\""},
    {"short line", "pattern a 4\n  bass bass A1:3\n", "line 2: channel bass fills 3 of 4 rows"},
    {"long line", "pattern a 4\n  lead lead A4:5\n", "line 2: line longer than the pattern"},
    {"unknown instrument", "pattern a 4\n  lead horn A4:4\n", "line 2: unknown instrument \"horn\""},
    {"fault in an inherited line", "pattern a 4\n  kick K---\npattern b 6 : a\n",
     "line 2: drum line of 4 rows does not divide the pattern"},
    {"unknown channel", "pattern a 4\n  flute lead A4:4\n", "line 2: unknown channel \"flute\""},
    {"drums off the bar", "pattern a 4\n  kick K--\n", "line 2: drum line of 3 rows does not divide the pattern"},
    {"unknown drum", "pattern a 4\n  kick Q---\n", "line 2: unknown drum letter 'Q'"},
    {"note without octave", "pattern a 4\n  lead lead A:4\n", "line 2: note \"A:4\" needs an octave"},
    {"unknown riff", "pattern a 4\n  lead lead $tune\n", "line 2: unknown riff \"tune\""},
    {"unknown pattern", "order\n  a\n", "line 2: unknown pattern \"a\""},
    {"volume too high", "pattern a 4\n  lead lead A4:4@65\n", "line 2: volume out of 0..64"},
};

TEST(MusicScore, ReportsFaultsWithTheirLine)
{
    for (const score_fault &f : SCORE_FAULTS) {
        xm_module m;
        m.instruments = {xm_instrument{}, xm_instrument{}, xm_instrument{}};
        m.instruments[0].name = "kick";
        m.instruments[1].name = "bass";
        m.instruments[2].name = "lead";
        std::string error;
        EXPECT_FALSE(read_score(f.score, m, error)) << f.name;
        EXPECT_EQ(f.error, error) << f.name;
    }
}

// A small score read into cells: drums repeat to fill the pattern, riffs
// transpose, soft drums and volumes land in the volume column, the echo
// follows the lead, a channel without a line is released.
TEST(MusicScore, ReadsNotesDrumsRiffsAndEcho)
{
    xm_module m;
    m.instruments = {xm_instrument{}, xm_instrument{}};
    m.instruments[0].name = "kick";
    m.instruments[1].name = "lead";
    m.instruments[0].volume = 60;
    const char *score = "riff up  # a comment\n"
                        "  C4:2 E4:2\n"
                        "pattern a 8\n"
                        "  kick K-k-\n"
                        "  lead lead $up+2 G#4:2@40 ^:2\n"
                        "  echo 1 20 64\n"
                        "order\n"
                        "  a*2\n";
    std::string error;
    ASSERT_TRUE(read_score(score, m, error)) << error;
    ASSERT_EQ(1u, m.patterns.size());
    EXPECT_EQ((std::vector<uint8_t>{0, 0}), m.order);
    const int channels = static_cast<int>(SCORE_CHANNELS.size());
    auto cell = [&](int row, const char *channel) {
        int c =
            static_cast<int>(std::find(SCORE_CHANNELS.begin(), SCORE_CHANNELS.end(), channel) - SCORE_CHANNELS.begin());
        return m.patterns[0].cells[static_cast<size_t>(row) * channels + c];
    };
    EXPECT_EQ(49, cell(4, "kick").note);
    EXPECT_EQ(0x10 + 60 * 55 / 100, cell(6, "kick").volume);
    EXPECT_EQ(0, cell(5, "kick").note);
    EXPECT_EQ(51, cell(0, "lead").note);  // D-4: C-4 two semitones up
    EXPECT_EQ(2, cell(0, "lead").instrument);
    EXPECT_EQ(55, cell(2, "lead").note);  // F#4
    EXPECT_EQ(57, cell(4, "lead").note);  // G#4
    EXPECT_EQ(0x10 + 40, cell(4, "lead").volume);
    EXPECT_EQ(XM_KEY_OFF, cell(6, "lead").note);
    EXPECT_EQ(51, cell(1, "echo").note);
    EXPECT_EQ(0x10 + 20, cell(1, "echo").volume);
    EXPECT_EQ(XM_KEY_OFF, cell(7, "echo").note);
    EXPECT_EQ(XM_KEY_OFF, cell(0, "bass").note);  // no line: released at once
    EXPECT_EQ(0, cell(1, "bass").note);
}

}  // namespace
