// The two cue routines on scripted song positions: zik_pos on single
// (position, row) pairs, wait_zik on sequences that a timer steps through on
// the virtual clock, with and without a key press.
#include "core/music.h"
#include "platform/frame_rate.h"
#include "platform/gfx.h"
#include "platform/offline.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct song_point {
    int position, row;
};

void show(song_point p)
{
    mp_sngpos = int16_t(p.position);
    mp_patpos = uint16_t(p.row);
}

struct zik_pos_case {
    const char *name;
    song_point now;
    int pos;
    unsigned char pat;
    int expected;
};

const zik_pos_case ZIK_POS_CASES[] = {
    {"SamePositionRow0", {7, 0}, 7, 0, 0},
    {"SamePositionRow1", {7, 1}, 7, 0, 0},
    {"SamePositionLastRow", {7, 63}, 7, 0, 0},
    {"NextPositionRow0IsOneRowEarly", {8, 0}, 7, 0, 0},
    {"NextPositionRow1", {8, 1}, 7, 0, 1},
    {"NextPositionLastRow", {8, 63}, 7, 0, 1},
    {"LaterPositionRow0AgainFalse", {9, 0}, 7, 0, 0},
    {"LaterPositionRow1", {9, 1}, 7, 0, 1},
    {"RowEqualToPatIsNotPast", {29, 32}, 28, 32, 0},
    {"RowPastPat", {29, 33}, 28, 32, 1},
    {"LaterPositionBelowPat", {30, 10}, 28, 32, 0},
    {"PositionEqualAnyRow", {28, 200}, 28, 32, 0},
    {"EarlierPosition", {27, 63}, 28, 32, 0},
    {"Pat255NeverPassedByARow", {10, 255}, 0, 255, 0},
    {"NegativeCueComparedSigned", {0, 1}, -1, 0, 1},
    {"SongEndedRow0", {105, 0}, 103, 0, 0},
    {"SongEndedAfterBreak", {105, 5}, 103, 0, 1},
};

void PrintTo(const zik_pos_case &c, std::ostream *os) { *os << c.name; }

class ZikPos : public ::testing::TestWithParam<zik_pos_case> {};

TEST_P(ZikPos, StrictOnRowAndPosition)
{
    const zik_pos_case &c = GetParam();
    show(c.now);
    EXPECT_EQ(c.expected, zik_pos(c.pos, c.pat));
}

INSTANTIATE_TEST_SUITE_P(Cues, ZikPos, ::testing::ValuesIn(ZIK_POS_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// A song the test writes: a timer on the virtual clock shows the next point
// every frame period and a millisecond (15 ms at 70 Hz), so that each poll of
// the keyboard (one frame) sees at most one new point; the last point holds.
int step_ms() { return 1000 / frame_rate() + 1; }
std::vector<song_point> script;
size_t shown_step = 0;

void next_step()
{
    if (shown_step + 1 < script.size())
        show(script[++shown_step]);
}

struct scripted_song {
    scripted_song(const std::vector<song_point> &points, const offline_keys &keys = {})
    {
        script = points;
        shown_step = 0;
        show(script[0]);
        gfx_use_offline(keys, {});
        allegro_init();
        install_timer();
        install_keyboard();
        install_int(next_step, step_ms());
    }
    ~scripted_song()
    {
        remove_keyboard();
        allegro_exit();
    }
};

// A key press long after every cue ends a wait that misses its cue.
constexpr long BACKSTOP_FRAME = 200;

struct wait_case {
    const char *name;
    std::vector<song_point> song;
    int pos;
    unsigned char pat;
    size_t returns_at;  // index of the point shown when the wait returns
};

const wait_case WAIT_CASES[] = {
    {"PositionAlreadyReached", {{3, 5}, {3, 6}}, 3, 0, 0},
    {"PositionAlreadyPassed", {{4, 0}, {4, 1}}, 3, 0, 0},
    {"StartOfPosition", {{0, 0}, {0, 1}, {0, 63}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, 2, 0, 5},
    {"RowAlreadyPastInEarlierPositionReturnsAtRow0", {{0, 20}, {0, 21}, {0, 63}, {1, 0}, {1, 1}}, 1, 8, 3},
    {"RowReachedDuringWaitThenPosition", {{0, 0}, {0, 7}, {0, 8}, {0, 9}, {1, 0}, {1, 8}}, 1, 8, 4},
    {"PositionReachedWaitsForTheRow", {{1, 0}, {1, 5}, {1, 7}, {1, 8}, {1, 9}}, 1, 8, 3},
    {"PositionPassedWaitsForTheRow", {{2, 3}, {2, 7}, {2, 8}, {2, 9}}, 1, 8, 2},
    {"RowComparisonUnsigned16Bits", {{0, 254}, {0, 255}, {1, 0}}, 0, 255, 1},
    {"NegativePositionComparedSigned", {{0, 0}, {0, 1}}, -1, 0, 0},
    {"RowNotReachedBeforeThePositionChanges", {{0, 0}, {0, 5}, {1, 0}, {1, 3}, {1, 8}}, 1, 8, 4},
};

void PrintTo(const wait_case &c, std::ostream *os) { *os << c.name; }

class WaitZik : public ::testing::TestWithParam<wait_case> {};

TEST_P(WaitZik, ReturnsAtTheCue)
{
    const wait_case &c = GetParam();
    scripted_song song(c.song, {{BACKSTOP_FRAME}, {}});
    wait_zik(c.pos, c.pat);
    EXPECT_EQ(c.returns_at, shown_step);
    EXPECT_LT(gfx_virtual_frame(), BACKSTOP_FRAME);
}

INSTANTIATE_TEST_SUITE_P(Cues, WaitZik, ::testing::ValuesIn(WAIT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// A satisfied wait polls nothing: no virtual time passes.
TEST(WaitZikKeys, SatisfiedWaitTakesNoTime)
{
    scripted_song song({{3, 9}}, {{BACKSTOP_FRAME}, {}});
    wait_zik(3, 9);
    EXPECT_EQ(0, gfx_virtual_frame());
}

// The song stands still; the key pressed at frame 5 ends the wait then.
TEST(WaitZikKeys, KeyPressEndsTheWait)
{
    scripted_song song({{0, 0}}, {{5}, {}});
    wait_zik(3, 0);
    EXPECT_EQ(5, gfx_virtual_frame());
}

// The key stays in the buffer: every later wait returns at its first poll
// of each phase, whatever it waits for, while zik_pos still answers on the
// position alone.
TEST(WaitZikKeys, KeyPressReleasesEveryLaterWait)
{
    scripted_song song({{0, 0}}, {{2}, {}});
    wait_zik(1, 1);  // phase 1 ends at the key's frame, phase 2 polls once more
    ASSERT_EQ(3, gfx_virtual_frame());
    struct later_wait {
        int pos;
        unsigned char pat;
        long polls;
    };
    for (later_wait w : {later_wait{1, 8, 2}, later_wait{2, 0, 1}, later_wait{3, 0, 1}, later_wait{103, 63, 2}}) {
        long before = gfx_virtual_frame();
        wait_zik(w.pos, w.pat);
        EXPECT_EQ(w.polls, gfx_virtual_frame() - before) << "wait_zik(" << w.pos << ", " << int(w.pat) << ")";
    }
    EXPECT_EQ(0, zik_pos(0, 0));
}

// After the end of the song the position and row hold: a cue beyond them
// never comes, and only a key press ends the wait.
TEST(WaitZikKeys, CueAfterTheEndOfTheSongNeverComes)
{
    scripted_song song({{104, 63}, {105, 0}}, {{300}, {}});
    wait_zik(106, 0);
    EXPECT_EQ(300, gfx_virtual_frame());
    EXPECT_EQ(1u, shown_step);
}

}  // namespace
