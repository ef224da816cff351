// The 70-Hz pacer on a fake clock: frames at most one per tick, a late frame
// at once with no catch-up, vsync on the next tick of the grid.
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

TEST(FrameClock, AFrameAfterVsyncWaitsOneMoreTick)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    frame_clock_wait_tick(c);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, start + 2 * T);
}

}  // namespace
