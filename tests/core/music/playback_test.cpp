// The player on the virtual clock: positions, rows and tempo follow the time
// that speed and tempo give, frame by frame; the song plays once and holds
// its end; frame f ends at sample frame floor((f + 1) x 22050 / N), at every
// rate N.
#include "offline_run.h"
#include "song_schedule.h"
#include "support/song_fixture.h"

#include "core/demo_rand.h"
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/offline.h"
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <mikmod.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>

namespace {

constexpr int TEMPO = 0x0F, BREAK = 0x0D, JUMP = 0x0B;

struct command {
    int position, row, effect, param;
};

xm_module song_with(const std::vector<int> &rows, int speed, int bpm, const std::vector<command> &commands)
{
    xm_module m = fixture_song(rows, speed, bpm);
    for (const command &c : commands) {
        xm_cell &cell = fixture_cell(m, c.position, c.row);
        cell.effect = uint8_t(c.effect);
        cell.param = uint8_t(c.param);
    }
    return m;
}

long mixed_after(long frame) { return offline_sample_frames(frame); }

// The rates the clock is checked at: the default, one that halves 70, and 70.
const int RATES[] = {30, 35, ROW_PER_FRAME_RATE};

struct timing_case {
    const char *name;
    std::vector<int> rows;  // rows of each position's pattern
    int speed, bpm;
    std::vector<command> commands;
};

const timing_case TIMING_CASES[] = {
    {"Speed6At125BpmRowEvery8point4Frames", {64, 64}, 6, 125, {}},
    {"Speed3At175BpmTickPerFrame", {16, 16}, 3, 175, {}},
    {"TempoCommandFasterFromItsOwnRow", {8, 8}, 1, 35, {{0, 2, TEMPO, 245}}},
    {"TempoCommandSlowerFromItsOwnRow", {8, 8}, 2, 245, {{1, 3, TEMPO, 35}}},
    {"TempoCommandsOnSeveralRows", {12}, 1, 125, {{0, 2, TEMPO, 35}, {0, 5, TEMPO, 175}, {0, 9, TEMPO, 63}}},
    {"SpeedCommandBelow0x20", {8, 8}, 6, 175, {{0, 4, TEMPO, 2}}},
    {"PatternLengthsOtherThan64", {16, 1, 100, 33}, 1, 175, {}},
    {"LongestPattern256Rows", {256}, 1, 245, {}},
};

void PrintTo(const timing_case &c, std::ostream *os) { *os << c.name; }

class PlayerTiming : public ::testing::TestWithParam<std::tuple<timing_case, int>> {};

// Every virtual frame of the song and some after its end: position, row and
// tempo are those of the last row whose first tick has been mixed.
TEST_P(PlayerTiming, PositionRowAndTempoFollowTheMixedTime)
{
    const timing_case &c = std::get<0>(GetParam());
    const int fps = std::get<1>(GetParam());
    xm_module m = song_with(c.rows, c.speed, c.bpm, c.commands);
    std::vector<row_start> schedule = song_schedule(m, MIX_RATE);
    offline_run run(m, 0, false, fps);
    long last_frame = schedule.back().sample * fps / MIX_RATE + 2 * fps;
    for (long frame = 1; frame <= last_frame; frame++) {
        vsync();
        row_start want = shown_after(schedule, mixed_after(frame));
        ASSERT_EQ(want.position, mp_sngpos) << "frame " << frame;
        ASSERT_EQ(want.row, mp_patpos) << "frame " << frame;
        ASSERT_EQ(want.bpm, mp_bpm) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, PlayerTiming,
                         ::testing::Combine(::testing::ValuesIn(TIMING_CASES), ::testing::ValuesIn(RATES)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "Hz";
                         });

// Runs until the virtual frame at which (position, row) is first shown.
long frame_reaching(int position, int row, long limit)
{
    while (gfx_virtual_frame() < limit) {
        vsync();
        if (mp_sngpos == position && mp_patpos == row)
            return gfx_virtual_frame();
    }
    return -1;
}

// Speed 6 at 125 BPM: a row lasts 0.12 s, 2646 sample frames, 8.4 frames at
// 70 Hz.
TEST(PlayerTelling, RowEvery012SecondsAt125Bpm)
{
    offline_run run(fixture_song({64, 64}, 6, 125));
    EXPECT_EQ(9, frame_reaching(0, 1, 20));     // 2646 < 9 * 315
    EXPECT_EQ(43, frame_reaching(0, 5, 60));    // 5 * 2646 = 42 * 315: one frame later
    EXPECT_EQ(538, frame_reaching(1, 0, 600));  // 64 rows = 537.6 frames
}

// At 35 BPM a tick lasts 1575 sample frames (5 frames), at 245 BPM 225. Row
// 2 changes to 245 BPM: row 3 begins 225 sample frames after row 2, already
// within frame 11, not a 35-BPM tick later in frame 16.
TEST(PlayerTelling, TempoCommandTimesTheNextTick)
{
    offline_run run(song_with({8}, 1, 35, {{0, 2, TEMPO, 245}}));
    EXPECT_EQ(11, frame_reaching(0, 3, 20));
    EXPECT_EQ(245, mp_bpm);
}

struct end_case {
    const char *name;
    std::vector<command> commands;
    int end_row;
};

const end_case END_CASES[] = {
    {"PlainEnd", {}, 0},
    {"BreakToRow5OnTheLastRow", {{2, 15, BREAK, 5}}, 5},
    {"JumpBackToTheStartOnTheLastRow", {{2, 15, JUMP, 0}}, 0},
};

void PrintTo(const end_case &c, std::ostream *os) { *os << c.name; }

class SongEnd : public ::testing::TestWithParam<end_case> {};

// Three positions of 16 rows at one row per frame, so the song ends within
// frame 49. Past the last order entry
// the position is the order list's length and the row the one at which the
// next pattern would have begun; neither changes again, the player is no
// longer active, and a cue that has not come never comes.
TEST_P(SongEnd, PositionAndRowHold)
{
    const end_case &c = GetParam();
    offline_run run(song_with({16, 16, 16}, 1, 175, c.commands));
    for (long frame = 1; frame <= 3 * 16 + 1; frame++)
        vsync();
    EXPECT_EQ(3, mp_sngpos);
    EXPECT_EQ(c.end_row, mp_patpos);
    EXPECT_FALSE(Player_Active());
    for (long frame = 0; frame < 5 * ROW_PER_FRAME_RATE; frame++) {
        vsync();
        ASSERT_EQ(3, mp_sngpos) << "frame " << frame;
        ASSERT_EQ(c.end_row, mp_patpos) << "frame " << frame;
        ASSERT_EQ(0, zik_pos(2, uint8_t(c.end_row))) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, SongEnd, ::testing::ValuesIn(END_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

class OfflineSoundAtRate : public ::testing::TestWithParam<int> {};

// By the end of every virtual frame exactly the sound due by then has gone to
// the sink (315 sample frames a frame at 70 Hz, 630 at 35, 735 at 30), from
// the first frame on, and the held square-wave note is heard throughout.
TEST_P(OfflineSoundAtRate, ExactlyOneFrameOfSoundPerVirtualFrame)
{
    const int fps = GetParam();
    const size_t per_frame = size_t(MIX_RATE / fps) * BYTES_PER_SAMPLE_FRAME;
    offline_run run(fixture_song({16, 16}, 1, 175), 0, false, fps);
    for (long frame = 1; frame <= 32; frame++) {
        vsync();
        ASSERT_EQ(size_t(frame) * per_frame, run.sound.size()) << "frame " << frame;
    }
    long heard = std::count_if(run.sound.begin(), run.sound.end(), [](uint8_t b) { return b != SILENCE; });
    EXPECT_GT(heard, long(run.sound.size() * 9 / 10));
}

INSTANTIATE_TEST_SUITE_P(Rates, OfflineSoundAtRate, ::testing::ValuesIn(RATES),
                         [](const auto &info) { return std::to_string(info.param) + "Hz"; });

// Virtual time that passes before the music starts is handed over as
// silence, so the sound stays in step with the frames.
TEST(OfflineSound, TimeBeforeTheStartIsSilence)
{
    constexpr long BEFORE = 10;
    offline_run run(fixture_song({16}, 1, 175), BEFORE);
    EXPECT_EQ(size_t(mixed_after(BEFORE)) * BYTES_PER_SAMPLE_FRAME, run.sound.size());
    vsync();
    ASSERT_EQ(size_t(mixed_after(BEFORE + 1)) * BYTES_PER_SAMPLE_FRAME, run.sound.size());
    size_t start = size_t(mixed_after(BEFORE)) * BYTES_PER_SAMPLE_FRAME;
    EXPECT_TRUE(
        std::all_of(run.sound.begin(), run.sound.begin() + long(start), [](uint8_t b) { return b == SILENCE; }));
    EXPECT_TRUE(std::any_of(run.sound.begin() + long(start), run.sound.end(), [](uint8_t b) { return b != SILENCE; }));
    vsync();
    EXPECT_EQ(0, mp_sngpos);
    EXPECT_EQ(1, mp_patpos);  // one row per frame, counted from the start
}

// With the offline output silenced the silent driver is chosen: it mixes
// nothing, so the player never runs and the position stays at 0.
TEST(SilentDriver, PositionStaysAtZero)
{
    offline_run run(fixture_song({16, 16}, 1, 175), 0, true);
    EXPECT_EQ(sound_silent_driver(), md_driver);
    for (long frame = 1; frame <= 3 * ROW_PER_FRAME_RATE; frame++) {
        vsync();
        ASSERT_EQ(0, mp_sngpos);
        ASSERT_EQ(0, mp_patpos);
    }
    EXPECT_TRUE(run.sound.empty());
}

TEST(OfflineOutput, ChosenFirstAndConfiguredAsTheShowNeedsIt)
{
    offline_run run(fixture_song({16}, 6, 125));
    EXPECT_EQ(sound_output_driver(), md_driver);
    EXPECT_EQ(22050, md_mixfreq);
    EXPECT_EQ(DMODE_STEREO, md_mode & (DMODE_STEREO | DMODE_16BITS | DMODE_INTERP | DMODE_FLOAT));
    EXPECT_EQ(125, mp_bpm);
}

// libmikmod draws from random(), which is rand()'s state, at every note it
// starts; the scenes' numbers keep the never-seeded sequence all the same.
TEST(SceneNumbers, NotesPlayedTakeNoneOfThem)
{
    constexpr int DRAWS = 32;
    std::vector<int> never_seeded(DRAWS);
    srand(1);
    for (int &v : never_seeded)
        v = rand();
    srand(1);
    offline_run run(fixture_song({16, 16}, 1, 175));
    std::vector<int> drawn;
    for (int frame = 0; frame < DRAWS; frame++) {
        vsync();
        drawn.push_back(demo_rand());
    }
    ASSERT_NE(never_seeded[0], rand()) << "the notes were to draw from rand()'s state";
    EXPECT_EQ(never_seeded, drawn);
}

// One voice per module channel.
TEST(Voices, OnePerChannel)
{
    for (int channels : {2, 6, 32}) {
        offline_run run(fixture_song({16}, 6, 125, channels));
        VOICEINFO info[255];
        EXPECT_EQ(channels, Player_QueryVoices(255, info)) << channels << " channels";
    }
}

}  // namespace

// libmikmod's mixer wraps a looping voice by one loop length at most, so a
// one-frame loop slid up to the highest pitch would be read past its sample;
// the drivers hold every voice to one loop per output frame.
TEST(VoiceSteps, ATinyLoopSlidVeryHighStepsOverOneLoopAtMost)
{
    xm_module m = fixture_song({64}, 6, 125);
    xm_instrument &i = m.instruments[0];
    i.sample = {20000, -20000};
    i.loop_start = 0;
    i.loop_length = 1;
    for (int row = 1; row < 64; row++)
        fixture_cell(m, 0, row, 0) = {0, 0, 0, 0x01, 0xFF};  // portamento up, the fastest
    offline_run run(m);
    ULONG highest = 0;
    for (int frame = 0; frame < 2 * ROW_PER_FRAME_RATE; frame++) {
        vsync();
        highest = std::max(highest, VC_VoiceGetFrequency(0));
    }
    EXPECT_EQ(highest, ULONG(MIX_RATE));
}
