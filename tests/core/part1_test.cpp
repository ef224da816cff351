// The title scene on the offline backend at 70 Hz, with the music position
// scripted by virtual time: a row every 20 ms (1.4 frames), 64 rows to a
// position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/demo.h"
#include "core/media.h"
#include "core/music.h"
#include "platform/frame_rate.h"
#include "platform/offline.h"
#include "scenes/scenes.h"

namespace {

constexpr int FPS = VGA_FRAME_RATE;  // less than one row a frame: each wait phase sees every row
constexpr int TIMER_MS = 10;
constexpr int TICKS_PER_ROW = 2;
constexpr int ROWS_PER_POSITION = 64;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t OUTSIDE_SHOT = 0x00FF00;  // sprite pixels past 90x90, never read

int script_ticks;

void script_clock()
{
    ++script_ticks;
    int row = script_ticks / TICKS_PER_ROW;
    mp_patpos = uint16_t(row % ROWS_PER_POSITION);
    mp_sngpos = int16_t(row / ROWS_PER_POSITION);
}

using frame_pixels = std::vector<uint32_t>;

struct advance {
    long frame;
    bool shown;
    int pos, row;
    frame_pixels pixels;  // only for shown frames
};

struct TitleScene : ::testing::Test {
    std::vector<advance> advances;

    void start(const offline_keys &keys)
    {
        script_ticks = 0;
        mp_sngpos = 0;
        mp_patpos = 0;
        ASSERT_TRUE(set_frame_rate(FPS));
        gfx_use_offline(keys, [this](const BITMAP *s, long frame, bool shown) {
            advance a{frame, shown, mp_sngpos, mp_patpos, {}};
            if (shown) {
                a.pixels.resize(SCREEN_PIXELS);
                bitmap_to_rgb32(s, a.pixels.data());
            }
            advances.push_back(std::move(a));
        });
        allegro_init();
        install_timer();
        install_keyboard();
        set_color_depth(32);
        buffer = create_bitmap(SCREEN_W, SCREEN_H);
        pix1 = create_bitmap(SCREEN_W, SCREEN_H);
        sprite_shoot = create_bitmap(100, 100);
        paint_fixtures();
        ASSERT_EQ(set_gfx_mode(GFX_VESA2L, SCREEN_W, SCREEN_H, 0, 0), 0);
        install_int(script_clock, TIMER_MS);
    }

    void TearDown() override
    {
        allegro_exit();
        destroy_bitmap(buffer);
        destroy_bitmap(pix1);
        destroy_bitmap(sprite_shoot);
        set_frame_rate(DEFAULT_FRAME_RATE);
    }

    static void paint_fixtures()
    {
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                row32(pix1, y)[x] = uint32_t(x << 16 | y << 8 | ((x ^ y) & 0xFF));
        for (int y = 0; y < sprite_shoot->h; ++y)
            for (int x = 0; x < sprite_shoot->w; ++x)
                row32(sprite_shoot, y)[x] = x >= 90 || y >= 90 ? OUTSIDE_SHOT
                                            : (x + y) % 3 == 0 ? uint32_t(MASK_COLOR_32)
                                                               : uint32_t(0x800000 | x << 8 | y);
    }

    // What the screen should show: the title with the given shots stamped. The
    // title's words for columns 256 and up carry a bit above the red byte,
    // which is no part of the colour shown.
    static frame_pixels title_with_shots(std::initializer_list<std::pair<int, int>> shots)
    {
        frame_pixels f(SCREEN_PIXELS);
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                f[size_t(y) * SCREEN_W + x] = row32(pix1, y)[x] & 0xFFFFFF;
        for (auto [sx, sy] : shots)
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 90; ++x)
                    if (row32(sprite_shoot, y)[x] != uint32_t(MASK_COLOR_32))
                        f[size_t(sy + y) * SCREEN_W + sx + x] = row32(sprite_shoot, y)[x];
        return f;
    }

    std::vector<advance> shown() const
    {
        std::vector<advance> s;
        for (const advance &a : advances)
            if (a.shown)
                s.push_back(a);
        return s;
    }

    // The first advance at which the music had reached (pos, row).
    long first_frame_at(int pos, int row) const
    {
        for (const advance &a : advances)
            if (a.pos > pos || (a.pos == pos && a.row >= row))
                return a.frame;
        return -1;
    }

    // The five frames in order: title, white, first shot, white, both shots.
    void expect_the_five_frames(const std::vector<advance> &frames) const
    {
        ASSERT_EQ(frames.size(), 5u);
        EXPECT_EQ(frames[0].pixels, title_with_shots({})) << "title";
        EXPECT_EQ(frames[1].pixels, frame_pixels(SCREEN_PIXELS, WHITE)) << "first flash";
        EXPECT_EQ(frames[2].pixels, title_with_shots({{210, 10}})) << "first shot";
        EXPECT_EQ(frames[3].pixels, frame_pixels(SCREEN_PIXELS, WHITE)) << "second flash";
        EXPECT_EQ(frames[4].pixels, title_with_shots({{210, 10}, {100, 100}})) << "both shots";
    }
};

}  // namespace

TEST_F(TitleScene, FlashesAndShotsFollowTheCues)
{
    start({});
    part1();
    std::vector<advance> frames = shown();
    expect_the_five_frames(frames);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].frame, 0);
    EXPECT_EQ(frames[1].frame, first_frame_at(1, 0) + 2) << "one retrace, then white";
    EXPECT_EQ(frames[2].frame, frames[1].frame + 3) << "white held for two retraces";
    EXPECT_EQ(frames[3].frame, first_frame_at(1, 8) + 2);
    EXPECT_EQ(frames[4].frame, frames[3].frame + 3);
    EXPECT_EQ(advances.back().frame, first_frame_at(2, 0)) << "returns as position 2 begins";
    EXPECT_EQ(mp_sngpos, 2);
}

// Once a key is waiting, each wait on the music costs one poll per phase.
constexpr long MOST_FRAMES_BETWEEN_SHOWN = 4;

TEST_F(TitleScene, AfterAKeyPressTheSceneRunsStraightThrough)
{
    constexpr long PRESS = 5;
    start({{PRESS}, {}});
    part1();
    std::vector<advance> frames = shown();
    expect_the_five_frames(frames);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_LE(frames[1].frame, PRESS + MOST_FRAMES_BETWEEN_SHOWN);
    EXPECT_EQ(frames[2].frame, frames[1].frame + 3) << "white still held for two retraces";
    EXPECT_LE(frames[3].frame, frames[2].frame + MOST_FRAMES_BETWEEN_SHOWN);
    EXPECT_EQ(frames[4].frame, frames[3].frame + 3);
    EXPECT_EQ(mp_sngpos, 0) << "long before position 2";
}

// Holding Esc is a key press as well, so a hold alone hurries the scene as
// much as a hold with a press: each wait on the music costs one poll per
// phase, and no retrace is waited for.
namespace {

struct esc_case {
    const char *name;
    offline_keys keys;
};

const esc_case ESC_CASES[] = {
    {"esc_held", {{}, {{0, 1000000}}}},
    {"key_pressed_and_esc_held", {{0}, {{0, 1000000}}}},
};

void PrintTo(const esc_case &c, std::ostream *os) { *os << c.name; }

struct TitleSceneEscHeld : TitleScene, ::testing::WithParamInterface<esc_case> {};

}  // namespace

TEST_P(TitleSceneEscHeld, RunsStraightThroughAndReplacesTheWhiteAtOnce)
{
    start(GetParam().keys);
    part1();
    std::vector<advance> frames = shown();
    expect_the_five_frames(frames);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[1].frame, frames[0].frame + 3) << "one poll per phase of the wait, then white";
    EXPECT_EQ(frames[2].frame, frames[1].frame + 1) << "white replaced at once";
    EXPECT_EQ(frames[3].frame, frames[2].frame + 3);
    EXPECT_EQ(frames[4].frame, frames[3].frame + 1);
    EXPECT_EQ(mp_sngpos, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleSceneEscHeld, ::testing::ValuesIn(ESC_CASES),
                         [](const auto &info) { return std::string(info.param.name); });
