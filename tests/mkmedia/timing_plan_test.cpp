// The show's timing plan, read off the module: how long each scene section
// lasts at 30 frames a second, between the song positions and rows at which
// the scenes start and end it. The module's speed and tempo commands set
// these lengths; the plan keeps every effect long enough to develop and no
// still picture on screen for long.
#include "art.h"
#include "mikmod_memory.h"
#include "score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr uint8_t EFFECT_TEMPO = 0x0F;
constexpr int SPEED_LIMIT = 0x20;  // Fxx below this sets the speed, else the tempo
constexpr int FRAME_RATE = 30;

// Sample frames from the song's start to the first tick of each row, walked
// with the module's speed and tempo commands and libmikmod's ticks of whole
// sample frames; a command takes effect on the row that holds it.
class song_clock {
public:
    explicit song_clock(const xm_module &m)
    {
        int speed = m.speed, bpm = m.bpm;
        long long frames = 0;
        for (size_t pos = 0; pos < m.order.size(); ++pos) {
            const xm_pattern &p = m.patterns[m.order[pos]];
            for (int row = 0; row < p.rows; ++row) {
                for (int c = 0; c < m.channels; ++c) {
                    const xm_cell &cell = p.cells[static_cast<size_t>(row) * m.channels + c];
                    if (cell.effect != EFFECT_TEMPO || cell.param == 0)
                        continue;
                    (cell.param < SPEED_LIMIT ? speed : bpm) = cell.param;
                }
                starts[{static_cast<int>(pos), row}] = frames;
                frames += static_cast<long long>(speed) * (RENDER_RATE * 125 / (bpm * 50));
            }
        }
        end = frames;
    }
    // Seconds from the song's start to row `row` of position `pos`; the row must exist.
    double at(int pos, int row) const
    {
        auto found = starts.find({pos, row});
        EXPECT_NE(found, starts.end()) << "no row " << row << " in position " << pos;
        return found == starts.end() ? NAN : static_cast<double>(found->second) / RENDER_RATE;
    }
    double seconds() const { return static_cast<double>(end) / RENDER_RATE; }

private:
    std::map<std::pair<int, int>, long long> starts;
    long long end = 0;
};

int frames_at_30(double seconds) { return static_cast<int>(std::floor(seconds * FRAME_RATE)); }

struct song_state {
    int pos, row;
};

// A section runs from the moment its first frame is due to the one its loop
// ends: a scene waiting with section_runs(p, r) stops at row r + 1 of
// position p + 1, a wait_zik(p, 0) at row 0 of p. `still` marks a picture
// that stands without moving; `after` seconds at its start belong to an
// animation with no cue (the strip transition before the torn picture).
struct planned_section {
    const char *name;
    song_state from, to;
    double min_seconds, max_seconds;
    double after = 0;
};

constexpr double STILL_MAX = 5, TITLE_MAX = 9;
constexpr int WINDING_FRAMES = 40, TRANSITION_FRAMES = 80;
constexpr int RIPPLE_MAX_FRAMES = 260, STRETCH_MAX_FRAMES = 1250;

const planned_section PLAN[] = {
    {"title", {0, 0}, {3, 0}, 6, TITLE_MAX},
    {"earth", {3, 0}, {8, 1}, 18, 30},
    {"test card (still)", {8, 1}, {11, 1}, 2, STILL_MAX},
    {"ripple", {11, 1}, {15, 1}, 6, RIPPLE_MAX_FRAMES / double(FRAME_RATE)},
    {"target (still)", {15, 1}, {17, 1}, 2, STILL_MAX},
    {"twisted target after the winding (still)", {17, 1}, {21, 1}, 2, STILL_MAX, WINDING_FRAMES / double(FRAME_RATE)},
    {"streaks", {21, 1}, {29, 1}, 20, 40},
    {"graffiti (still)", {29, 1}, {29, 33}, 2, STILL_MAX},
    {"torn wall (still)", {29, 33}, {36, 53}, 2, STILL_MAX, TRANSITION_FRAMES / double(FRAME_RATE)},
    {"stretch", {37, 1}, {50, 1}, 30, STRETCH_MAX_FRAMES / double(FRAME_RATE)},
    {"bump", {50, 1}, {72, 1}, 40, 80},
    {"stars", {72, 1}, {86, 1}, 20, 40},
    {"closing", {101, 1}, {104, 1}, 8, 20},
};

class TimingPlan : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        composed = compose_music(module, error);
    }
    void SetUp() override { ASSERT_TRUE(composed); }
    static double length(const song_clock &clock, song_state from, song_state to)
    {
        return clock.at(to.pos, to.row) - clock.at(from.pos, from.row);
    }

    static inline bool composed = false;
    static inline xm_module module;
};

TEST_F(TimingPlan, EachSectionLastsWhatItsPlanSays)
{
    const song_clock clock(module);
    for (const planned_section &s : PLAN) {
        const double seconds = length(clock, s.from, s.to) - s.after;
        const int frames = frames_at_30(seconds);
        EXPECT_GE(seconds, s.min_seconds) << s.name;
        EXPECT_LE(frames, frames_at_30(s.max_seconds)) << s.name << ": " << seconds << " s";
    }
}

// The ripple's depth grows one step every second frame: 260 frames end it at
// 130, where the picture still reads; the stretch's waves grow as long.
TEST_F(TimingPlan, RippleAndStretchStayWithinTheirFrames)
{
    const song_clock clock(module);
    EXPECT_LE(frames_at_30(length(clock, {11, 1}, {15, 1})), RIPPLE_MAX_FRAMES);
    EXPECT_LE(frames_at_30(length(clock, {37, 1}, {50, 1})), STRETCH_MAX_FRAMES);
}

// The greetings strip scrolls 3 pixels a frame from the scene's first frame:
// it must still be on screen at the scene's last, and most of it must have
// gone by.
TEST_F(TimingPlan, TheCreditsLastAsLongAsTheGreetingsStrip)
{
    constexpr int SCROLL_STEP = 3, STRIP_MAX_W = 5000;
    const song_clock clock(module);
    const int frames = frames_at_30(length(clock, {86, 1}, {101, 1}));
    const int strip_w = make_greetings().w;
    EXPECT_EQ(STRIP_MAX_W, strip_w);
    EXPECT_LT(frames * SCROLL_STEP, strip_w) << "the strip runs out before the scene ends";
    EXPECT_GE(frames * SCROLL_STEP, strip_w - 2 * SCREEN_W) << "the scene ends long before the strip";
}

TEST_F(TimingPlan, TheShowLastsFiveToEightMinutes)
{
    const song_clock clock(module);
    const double show = clock.at(104, 1);
    EXPECT_GE(show, 5 * 60.0);
    EXPECT_LE(show, 8 * 60.0);
}

TEST(SongClock, FollowsSpeedAndTempoCommands)
{
    xm_module m;
    m.channels = 1;
    m.speed = 6;
    m.bpm = 125;
    xm_pattern p;
    p.rows = 3;
    p.cells = {{}, {0, 0, 0, EFFECT_TEMPO, 3}, {0, 0, 0, EFFECT_TEMPO, 250}};
    m.patterns = {p};
    m.order = {0, 0};
    const song_clock clock(m);
    constexpr double TICK_125 = 441.0 / RENDER_RATE, TICK_250 = 220.0 / RENDER_RATE;  // whole sample frames
    EXPECT_DOUBLE_EQ(0.0, clock.at(0, 0));
    EXPECT_DOUBLE_EQ(6 * TICK_125, clock.at(0, 1));
    EXPECT_DOUBLE_EQ(9 * TICK_125, clock.at(0, 2));                   // speed 3 from row 1
    EXPECT_DOUBLE_EQ(9 * TICK_125 + 3 * TICK_250, clock.at(1, 0));    // 250 BPM from row 2
    EXPECT_DOUBLE_EQ(9 * TICK_125 + 12 * TICK_250, clock.seconds());  // both hold on
}

}  // namespace
