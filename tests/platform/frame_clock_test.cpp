// The live pacer on a fake clock: frames at most one per tick of the N-Hz
// grid, exact over a second; a late frame at once with no catch-up; vsync on
// the next tick of the grid, a frame just after a vsync at that vsync's tick;
// the display's refresh used only where it is a whole multiple of the rate.
#include "platform/live/frame_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t SECOND = 1'000'000'000;
constexpr int FPS = 30;
constexpr int64_t T = SECOND / FPS;  // 33,333,333 ns: ticks are 33,333,333 or 33,333,334 apart

struct fake_time {
    int64_t now = 1'000'000'000;
    std::vector<int64_t> sleeps;  // target of each sleep
};

frame_clock clock_on(fake_time &t, int fps = FPS)
{
    return frame_clock_at(
        fps, [&t] { return t.now; },
        [&t](int64_t until) {
            t.sleeps.push_back(until);
            if (until > t.now)
                t.now = until;
        });
}

// A machine that computes frames in no time shows 30 of them per second,
// and 30 frames are exactly one second: the grid does not drift.
TEST(FrameClock, InstantFramesAreShownOncePerTickAndASecondIsExact)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    for (int i = 0; i < 3 * FPS; i++)
        frame_clock_wait_frame(c);
    EXPECT_EQ(t.now - start, 3 * SECOND);
    ASSERT_EQ(t.sleeps.size(), size_t(3 * FPS));
    for (int i = 0; i < 3 * FPS; i++)
        EXPECT_EQ(t.sleeps[i], start + (i + 1) * SECOND / FPS) << i;
    for (size_t i = 1; i < t.sleeps.size(); i++) {
        int64_t gap = t.sleeps[i] - t.sleeps[i - 1];
        EXPECT_TRUE(gap == T || gap == T + 1) << i << ": " << gap;
    }
}

TEST(FrameClock, EveryRateKeepsItsSecond)
{
    for (int fps : {10, 24, 30, 35, 60, 70, 120}) {
        fake_time t;
        frame_clock c = clock_on(t, fps);
        int64_t start = t.now;
        for (int i = 0; i < fps; i++)
            frame_clock_wait_frame(c);
        EXPECT_EQ(t.now - start, SECOND) << fps << " Hz";
    }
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
    EXPECT_EQ(t.sleeps[0], late + SECOND / FPS);
    EXPECT_EQ(t.sleeps[1], late + 2 * SECOND / FPS);
}

TEST(FrameClock, VsyncWaitsForTheNextTickOfTheGrid)
{
    fake_time t;
    frame_clock c = clock_on(t);
    int64_t start = t.now;
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + SECOND / FPS);
    t.now += 2 * T + T / 4;  // idle for two and a quarter ticks
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + 4 * SECOND / FPS);
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + 5 * SECOND / FPS);
    t.now = start + SECOND;  // exactly on tick 30: the next one is 31
    frame_clock_wait_tick(c);
    EXPECT_EQ(t.now, start + 31 * SECOND / FPS);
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
    EXPECT_EQ(t.now, start + SECOND / FPS);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, start + 2 * SECOND / FPS);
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
    EXPECT_EQ(t.now, late + SECOND / FPS);
}

// The white flash: vsync, the white frame, `retraces` vsyncs, the next frame.
// The white is up for exactly `retraces` ticks of the grid, whatever came
// before (at 30 Hz ticks are 33,333,333 or 33,333,334 ns apart).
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
            EXPECT_NEAR(double(t.now - white_up), double(retraces * SECOND / FPS), 1.0)
                << retraces << " retraces after " << busy << " ns busy";
        }
    }
}

// A pause of two and a half ticks, even one that began right after a vsync:
// the next frame waits one whole period from the resume.
TEST(FrameClock, AfterARestartTheNextFrameWaitsAWholePeriod)
{
    fake_time t;
    frame_clock c = clock_on(t);
    frame_clock_wait_tick(c);
    t.now += 2 * T + T / 2;
    int64_t resumed = t.now;
    frame_clock_restart(c);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, resumed + SECOND / FPS);
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, resumed + 2 * SECOND / FPS);
}

// Handed to a display that waits for its refresh, a frame goes half a refresh
// before its tick, and the refresh that follows shows it.
TEST(FrameClock, WithALeadFramesAreHandedOverBeforeTheirTick)
{
    fake_time t;
    frame_clock c = clock_on(t);
    c.lead_ns = vsync_lead_ns(60, FPS);
    int64_t start = t.now;
    for (int i = 1; i <= FPS; i++) {
        frame_clock_wait_frame(c);
        EXPECT_EQ(t.now, start + i * SECOND / FPS - SECOND / 120) << i;
        t.now = start + i * SECOND / FPS;  // the present returns at the refresh on the tick
        frame_clock_presented(c);
    }
    EXPECT_EQ(c.grid_start_ns, start) << "refreshes on the ticks leave the grid alone";
}

// A display a little slower than 60 Hz shows the frame after its tick: the
// grid follows it. A present that did not wait (no refresh to wait for)
// leaves the grid where it is, so frames never come faster than the rate.
TEST(FrameClock, TheGridFollowsALateRefreshOnly)
{
    fake_time t;
    frame_clock c = clock_on(t);
    c.lead_ns = vsync_lead_ns(60, FPS);
    int64_t start = t.now;
    frame_clock_wait_frame(c);
    t.now = start + SECOND / FPS + 1000;  // the refresh came 1 us after the tick
    frame_clock_presented(c);
    EXPECT_EQ(c.grid_start_ns, t.now);
    EXPECT_EQ(c.tick, 0);
    int64_t moved = t.now;
    frame_clock_wait_frame(c);
    EXPECT_EQ(t.now, moved + SECOND / FPS - SECOND / 120);
    frame_clock_presented(c);  // returned at once, before the tick
    EXPECT_EQ(c.grid_start_ns, moved);
    EXPECT_EQ(c.tick, 1);
}

// A late frame handed to the refresh goes at once; the next one a whole
// period later, not sooner.
TEST(FrameClock, WithALeadALateFrameGoesAtOnceAndTheNextAPeriodLater)
{
    fake_time t;
    frame_clock c = clock_on(t);
    c.lead_ns = vsync_lead_ns(60, FPS);
    t.now += 2 * T;
    int64_t late = t.now;
    frame_clock_wait_frame(c);
    EXPECT_TRUE(t.sleeps.empty());
    frame_clock_wait_frame(c);
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_EQ(t.sleeps[0], late + SECOND / FPS);
}

struct vsync_case {
    int refresh_hz, fps;
    bool on_refresh;
};

// Each frame stays up refresh / fps refreshes only when that is a whole number.
const vsync_case VSYNC_CASES[] = {
    {60, 30, true},  {60, 20, true},  {60, 60, true},   {60, 10, true},  {120, 30, true}, {144, 48, true},
    {144, 72, true}, {70, 70, true},  {60, 120, false}, {60, 35, false}, {60, 70, false}, {144, 30, false},
    {75, 30, false}, {59, 30, false}, {50, 30, false},  {0, 30, false},  // refresh unknown
};

TEST(FrameClock, TheRefreshIsUsedOnlyWhenItIsAWholeMultipleOfTheRate)
{
    for (const vsync_case &v : VSYNC_CASES) {
        int64_t lead = vsync_lead_ns(v.refresh_hz, v.fps);
        EXPECT_EQ(lead > 0, v.on_refresh) << v.refresh_hz << " Hz at " << v.fps << " fps";
        if (v.on_refresh) {
            EXPECT_EQ(lead, SECOND / v.refresh_hz / 2) << "half a refresh";
        }
    }
}

}  // namespace
