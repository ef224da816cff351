// The 70-Hz pacer on a fake clock: frames at most one per tick, a late frame
// at once with no catch-up, vsync on the next tick of the grid, a frame just
// after a vsync at that vsync's tick.
#include "platform/live/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t T = FRAME_PERIOD_NS;

struct fake_time {
    int64_t now = 1'000'000'000;
    std::vector<int64_t> sleeps;  // target of each sleep
};

frame_clock clock_on(fake_time &t)
{
    frame_clock c;
    c.now_ns = [&t] { return t.now; };
    c.sleep_until_ns = [&t](int64_t until) {
        t.sleeps.push_back(until);
        if (until > t.now)
            t.now = until;
    };
    c.last_tick_ns = t.now;
    return c;
}

TEST(FrameClock, TheFramePeriodIsOneSeventiethOfASecond) { EXPECT_EQ(T, 1'000'000'000 / 70); }

// A machine that computes frames in no time shows 70 of them per second.
TEST(FrameClock, InstantFramesAreShownOncePerTick)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    for (int i = 0; i < 70; i++)
        frame_clock_wait_frame(c);
    EXPECT_EQ(t.now - start, 70 * T);
    ASSERT_EQ(t.sleeps.size(), 70u);
    for (int i = 0; i < 70; i++)
        EXPECT_EQ(t.sleeps[i], start + (i + 1) * T) << i;
}

TEST(FrameClock, AFrameThatTookPartOfATickWaitsForTheRest)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    t.now += T / 3;
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, start + T);
}

TEST(FrameClock, ALateFrameIsShownAtOnceWithoutCatchingUp)
{
    fake_time t;
    frame_clock c = clock_on(t);
    t.now += 3 * T + T / 2;  // a frame that took three and a half ticks
    int64_t late = t.now;
    frame_clock_wait_frame(c);
    EXPECT_TRUE(t.sleeps.empty());
    EXPECT_EQ(t.now, late);
    frame_clock_wait_frame(c);  // the next instant frame waits a whole period
    frame_clock_wait_frame(c);
    ASSERT_EQ(t.sleeps.size(), 2u);
    EXPECT_EQ(t.sleeps[0], late + T);
    EXPECT_EQ(t.sleeps[1], late + 2 * T);
}

TEST(FrameClock, VsyncWaitsForTheNextTickOfTheGrid)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + T);
    t.now += 2 * T + T / 4;  // idle for two and a quarter ticks
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + 4 * T);
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + 5 * T);
}

// A frame drawn right after a vsync goes up at the tick that vsync waited
// for, as a picture drawn after the retrace did; the frame after it waits.
TEST(FrameClock, AFrameAfterVsyncIsShownAtItsTick)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    frame_clock_wait_tick(c);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, start + T);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, start + 2 * T);
}

// A vsync long done no longer speaks for the frame: a frame a whole period
// later is late, shown at once, and the clock restarts from it.
TEST(FrameClock, AFrameLongAfterVsyncIsALateFrame)
{
    fake_time t;
    frame_clock c = clock_on(t);
    frame_clock_wait_tick(c);
    t.now += T + T / 2;
    int64_t late = t.now;
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, late);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, late + T);
}

// The white flash: vsync, the white frame, `retraces` vsyncs, the next frame.
// The white is up for exactly `retraces` periods, whatever came before.
TEST(FrameClock, AFlashIsUpForExactlyItsRetraces)
{
    for (int retraces : {1, 2, 3}) {
        for (int64_t busy : {int64_t(0), T / 3, 5 * T / 2}) {
            fake_time t;
            frame_clock c = clock_on(t);
            frame_clock_wait_frame(c);
            t.now += busy;
            frame_clock_wait_tick(c);
            frame_clock_wait_frame(c);
            int64_t white_up = t.now;
            for (int n = 0; n < retraces; n++)
                frame_clock_wait_tick(c);
            frame_clock_wait_frame(c);
            EXPECT_EQ(t.now - white_up, retraces * T) << retraces << " retraces after " << busy << " ns busy";
        }
    }
}

}  // namespace
