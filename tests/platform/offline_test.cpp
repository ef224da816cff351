// The offline backend: the virtual clock counts one 1/N-s frame per shown
// frame, vsync and keypressed poll at the frame rate N; timer procs run at
// their virtual times and the sound due by each frame's end is exact; the key
// script drives keypressed() and key[KEY_ESC]; the hook sees every advance.
#include "bitmap_helpers.h"
#include "platform/frame_rate.h"
#include "platform/offline.h"
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct advance {
    long frame;
    bool shown;
    uint32_t top_left;
    int ticks_then;  // count_tick calls by then
};

std::vector<advance> advances;
std::vector<std::string> timer_log;
int ticks = 0;
void count_tick() { ticks++; }

void start_offline(const offline_keys &keys = {}, int depth = 32, int fps = DEFAULT_FRAME_RATE)
{
    ASSERT_TRUE(set_frame_rate(fps));
    advances.clear();
    timer_log.clear();
    ticks = 0;
    gfx_use_offline(keys, [](const BITMAP *s, long frame, bool shown) {
        advances.push_back({frame, shown, s ? rgb32_of(s)[0] : 0, ticks});
    });
    allegro_init();
    install_timer();
    install_keyboard();
    set_color_depth(depth);
    ASSERT_EQ(set_gfx_mode(GFX_VESA2L, 320, 200, 0, 0), 0);
    set_color_depth(32);
}

class Offline : public ::testing::Test {
protected:
    void TearDown() override
    {
        allegro_exit();
        set_frame_rate(DEFAULT_FRAME_RATE);
    }
};

TEST_F(Offline, ScreenIs320x200AtTheChosenDepth)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        start_offline({}, depth);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, 320);
        EXPECT_EQ(screen->h, 200);
        EXPECT_EQ(screen->depth, depth);
        allegro_exit();
        EXPECT_EQ(screen, nullptr);
    }
}

TEST_F(Offline, EachDrawIntoTheScreenIsOneShownFrame)
{
    start_offline();
    bitmap_ptr frame = make_bitmap(320, 200);
    clear_to_color(frame.get(), 0x112233);
    blit(frame.get(), screen, 0, 0, 0, 0, 320, 200);
    masked_blit(frame.get(), screen, 0, 0, 0, 0, 320, 200);
    clear_to_color(screen, 0xFFFFFF);
    clear(screen);
    ASSERT_EQ(advances.size(), 4u);
    EXPECT_EQ(gfx_virtual_frame(), 4);
    const uint32_t seen[] = {0x112233, 0x112233, 0xFFFFFF, 0};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(advances[i].frame, i);
        EXPECT_TRUE(advances[i].shown);
        EXPECT_EQ(advances[i].top_left, seen[i]) << i;
    }
}

TEST_F(Offline, DrawingIntoOtherBitmapsTakesNoTime)
{
    start_offline();
    bitmap_ptr a = make_bitmap(320, 200), b = make_bitmap(320, 200);
    blit(a.get(), b.get(), 0, 0, 0, 0, 320, 200);
    masked_blit(a.get(), b.get(), 0, 0, 0, 0, 320, 200);
    clear_to_color(b.get(), 1);
    hline(screen, 0, 0, 319, 5);
    putpixel(screen, 1, 1, 5);
    EXPECT_EQ(gfx_virtual_frame(), 0);
    EXPECT_TRUE(advances.empty());
}

TEST_F(Offline, VsyncAndKeyPollsAdvanceWithoutShowing)
{
    start_offline();
    vsync();
    keypressed();
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_FALSE(advances[0].shown);
    EXPECT_FALSE(advances[1].shown);
    EXPECT_EQ(advances[1].frame, 1);
    EXPECT_EQ(gfx_virtual_frame(), 2);
}

class AtRate : public Offline, public ::testing::WithParamInterface<int> {};

// N frames are one second at N Hz: a 10-ms proc has run 100 times, and after
// f frames exactly the calls due by f/N s, i.e. floor(100 f / N).
TEST_P(AtRate, TimerProcsRunWhenVirtualTimeReachesThem)
{
    const int fps = GetParam();
    start_offline({}, 32, fps);
    ASSERT_EQ(install_int(count_tick, 10), 0);
    bitmap_ptr frame = make_bitmap(320, 200);
    for (long f = 1; f <= 7 * fps; f++) {
        blit(frame.get(), screen, 0, 0, 0, 0, 320, 200);
        ASSERT_EQ(ticks, 100 * f / fps) << "after frame " << f;
    }
    EXPECT_EQ(ticks, 700);
    EXPECT_EQ(gfx_virtual_frame(), 7 * fps);
}

// Frame f ends at sample frame floor((f + 1) x 22050 / N): every second of
// frames holds exactly one second of sound, and no frame's share differs from
// another's by more than one sample frame.
TEST_P(AtRate, EachFrameEndsAtTheSampleItIsDue)
{
    const int fps = GetParam();
    start_offline({}, 32, fps);
    EXPECT_EQ(offline_sample_frames(0), 0);
    const long whole = MIX_RATE / fps;
    for (long f = 0; f < 3 * fps; f++) {
        long share = offline_sample_frames(f + 1) - offline_sample_frames(f);
        ASSERT_EQ(offline_sample_frames(f + 1), (f + 1) * MIX_RATE / fps) << "frame " << f;
        ASSERT_TRUE(share == whole || share == whole + 1) << "frame " << f << ": " << share;
    }
    EXPECT_EQ(offline_sample_frames(fps), MIX_RATE);
    EXPECT_EQ(offline_sample_frames(3 * fps), 3 * MIX_RATE);
}

// 30, 35 and 70 divide 22,050 (735, 630 and 315 sample frames a frame); 40
// and 120 do not, so their frames hold 551 or 552, 183 or 184.
INSTANTIATE_TEST_SUITE_P(Rates, AtRate, ::testing::Values(30, 35, 70, 40, 120, MIN_FRAME_RATE),
                         [](const auto &info) { return std::to_string(info.param) + "Hz"; });

TEST_F(Offline, SampleFramesPerFrameAtTheRatesThatDivideTheMixRate)
{
    const int rates[] = {30, 35, 70}, per_frame[] = {735, 630, 315};
    for (int i = 0; i < 3; i++) {
        start_offline({}, 32, rates[i]);
        EXPECT_EQ(offline_sample_frames(1), per_frame[i]) << rates[i] << " Hz";
        EXPECT_EQ(offline_sample_frames(1000), 1000L * per_frame[i]) << rates[i] << " Hz";
        allegro_exit();
    }
}

TEST_F(Offline, TheRateIsReadWhenTheBackendIsChosen)
{
    start_offline({}, 32, 35);
    ASSERT_TRUE(set_frame_rate(70));
    install_int(count_tick, 10);
    for (int i = 0; i < 35; i++)
        vsync();
    EXPECT_EQ(ticks, 100) << "35 frames are still one second";
    EXPECT_EQ(offline_sample_frames(35), MIX_RATE);
}

void log_ten() { timer_log.push_back("10ms@" + std::to_string(gfx_virtual_frame())); }
void log_twenty() { timer_log.push_back("20ms@" + std::to_string(gfx_virtual_frame())); }

// At 70 Hz frame 3 ends at 42.9 ms: the 10-ms proc is due at 30 and 40, the
// 20-ms proc at 40; equal times go in installation order.
TEST_F(Offline, DueProcsRunInTimeOrder)
{
    start_offline({}, 32, VGA_FRAME_RATE);
    install_int(log_ten, 10);
    install_int(log_twenty, 20);
    for (int i = 0; i < 3; i++)
        vsync();
    const std::vector<std::string> want = {"10ms@1", "10ms@2", "20ms@2", "10ms@3", "10ms@3", "20ms@3"};
    EXPECT_EQ(timer_log, want);
}

TEST_F(Offline, ProcsRunBeforeTheHookSeesTheFrame)
{
    start_offline();
    install_int(count_tick, 10);
    vsync();
    vsync();
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_EQ(advances[0].ticks_then, 100 / frame_rate());
    EXPECT_EQ(advances[1].ticks_then, 200 / frame_rate());
}

TEST_F(Offline, ReinstallingAProcChangesItsPeriod)
{
    start_offline();
    install_int(count_tick, 10);
    install_int(count_tick, 1000);
    for (int i = 0; i < frame_rate(); i++)
        vsync();
    EXPECT_EQ(ticks, 1);
}

TEST_F(Offline, ExitRemovesTheTimers)
{
    start_offline();
    install_int(count_tick, 10);
    allegro_exit();
    for (int i = 0; i < 10; i++)
        vsync();
    EXPECT_EQ(ticks, 0);
}

TEST_F(Offline, InvalidPeriodsAreRefused)
{
    start_offline();
    EXPECT_NE(install_int(count_tick, 0), 0);
    EXPECT_NE(install_int(count_tick, -10), 0);
    EXPECT_NE(install_int(nullptr, 10), 0);
}

struct press_case {
    const char *name;
    offline_keys keys;
    std::vector<int> seen;  // keypressed() at polls 1 to 8 (frames 1 to 8)
};

const press_case PRESS_CASES[] = {
    {"press_at_5", {{5}, {}}, {0, 0, 0, 0, 1, 1, 1, 1}},
    {"esc_held_5_to_6", {{}, {{5, 6}}}, {0, 0, 0, 0, 1, 1, 1, 1}},
    {"esc_held_2_to_3_and_press_at_6", {{6}, {{2, 3}}}, {0, 1, 1, 1, 1, 1, 1, 1}},
    {"empty_esc_range", {{}, {{5, 4}}}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"no_script", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
};

void PrintTo(const press_case &c, std::ostream *os) { *os << c.name; }

class ScriptedPress : public Offline, public ::testing::WithParamInterface<press_case> {};

// A press, or the first frame of an Esc hold, is seen from its frame on and stays.
TEST_P(ScriptedPress, IsSeenFromItsFrameOnAndStays)
{
    start_offline(GetParam().keys);
    std::vector<int> seen;
    for (int poll = 1; poll <= 8; poll++)
        seen.push_back(keypressed());
    EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScriptedPress, ::testing::ValuesIn(PRESS_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Offline, APressAtFrameZeroIsWaitingFromTheStart)
{
    start_offline({{0}, {}});
    EXPECT_TRUE(keypressed());
}

TEST_F(Offline, EscIsHeldExactlyInItsRanges)
{
    start_offline({{}, {{2, 3}, {6, 6}}});
    std::vector<int> held{key[KEY_ESC]};
    for (int f = 1; f <= 8; f++) {
        vsync();
        held.push_back(key[KEY_ESC]);
    }
    EXPECT_EQ(held, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 0, 0}));
}

TEST_F(Offline, EscHeldFromFrameZeroIsSetAtStartAndIsAPress)
{
    start_offline({{}, {{0, 100}}});
    EXPECT_EQ(key[KEY_ESC], 1);
    EXPECT_TRUE(keypressed());
}

}  // namespace
