// Each scene on its own, offline, over made-up pictures: a script plays the
// song position and row, Esc and T frame by frame in place of the music and
// the keyboard, so that the scenes' edge cases can be set up exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "core/demo.h"
#include "core/demo_rand.h"
#include "core/music.h"
#include "core/tables.h"
#include "effects/defo.h"
#include "engine3d/init3d.h"
#include "engine3d/matrix.h"
#include "platform/offline.h"
#include "scenes/frame.h"
#include "scenes/scenes.h"

namespace {

// What the keyboard and the song say before frame k of the run (k counted
// from 0 in frames shown).
struct moment {
    int pos = 0, row = 0;
    bool esc = false, t = false;
};
using script = std::function<moment(long k)>;

script playing;
std::vector<std::vector<uint32_t>> shown;

void apply(const moment &m)
{
    mp_sngpos = int16_t(m.pos);
    mp_patpos = uint16_t(m.row);
    key[KEY_ESC] = m.esc;
    key[KEY_T] = m.t;
}

// Made-up pictures: a pattern that no two pictures share, never the mask colour.
BITMAP *pattern(int w, int h, uint32_t seed)
{
    BITMAP *b = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            row32(b, y)[x] = ((uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ seed * 97u) & 0x7F7F7F;
    return b;
}

BITMAP *flat(int w, int h, uint32_t colour)
{
    BITMAP *b = create_bitmap(w, h);
    clear_to_color(b, int(colour));
    return b;
}

uchar *bytes(uchar value)
{
    uchar *map = new uchar[SCREEN_PIXELS];
    memset(map, value, SCREEN_PIXELS);
    return map;
}

uint32_t credit_colour(int c) { return 0x101010u * uint32_t(c + 1); }

// Everything the scenes read, built once per process (each case runs in its own).
void build_show()
{
    shown.clear();
    gfx_use_offline({}, [](const BITMAP *s, long, bool is_shown) {
        if (is_shown) {
            shown.emplace_back(SCREEN_PIXELS);
            bitmap_to_rgb32(s, shown.back().data());
        }
        apply(playing(long(shown.size())));
    });
    start_library();
    set_screen(32);
    init_3d();
    build_tables();
    help = bytes(40);
    head = bytes(90);
    pal_ind = new uint[256];
    for (uint k = 0; k < 256; k++)
        pal_ind[k] = k * 0x010101u;

    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    buf3d = create_bitmap(SCREEN_W, SCREEN_H);
    buffe2 = create_bitmap(SCREEN_W, SCREEN_H);
    clear(buffer);
    pix1 = pattern(SCREEN_W, SCREEN_H, 1);
    pix2 = pattern(SCREEN_W, SCREEN_H, 2);
    sprite_shoot = flat(90, 90, 0x00FF00);
    for (int k = 0; k < 2; k++) {
        phaser[k] = pattern(SCREEN_W, SCREEN_H, 3 + k);
        bord[k] = flat(SCREEN_W, SCREEN_H, MASK_COLOR_32);
        murder[k] = pattern(SCREEN_W, SCREEN_H, 5 + k);
    }
    pix_bullet1 = pattern(SCREEN_W, SCREEN_H, 7);
    pix_bullet2 = pattern(SCREEN_W, SCREEN_H, 8);
    greets = pattern(5000, 40, 9);
    oxa = pattern(SCREEN_W, SCREEN_H, 10);
    for (int f = 0; f < 3; f++)
        fonct[f] = flat(150, 100, 0xFFFF00);
    for (int c = 0; c < 10; c++)
        credi[c] = flat(SCREEN_W, SCREEN_H, credit_colour(c));
}

void run_scene(void (*scene)(), script s)
{
    playing = std::move(s);
    build_show();
    apply(playing(0));
    scene();
}

// The credit picture always covers this pixel, whatever its jitter; nothing
// else is drawn over it.
int credit_at(long k)
{
    uint32_t p = shown.at(size_t(k))[120 * SCREEN_W + 200];
    for (int c = 0; c < 10; c++)
        if (p == credit_colour(c))
            return c;
    return -1;
}

// --- Esc held from the first frame ------------------------------------------

struct esc_case {
    const char *name;
    void (*scene)();
    size_t frames;                        // frames the scene still shows
    std::function<void()> before, after;  // set-up and what must hold afterwards
};

double turned_x(int steps, int row, int col)
{
    double m[4][4];
    matrix_ident(m);
    matrix_rot_x(m, steps);
    return m[row][col];
}

const esc_case ESC_CASES[] = {
    {"EarthAndRippleShowsOnlyTheFlash", part2, 1, [] {},
     [] {
         EXPECT_EQ(shown[0], std::vector<uint32_t>(SCREEN_PIXELS, WHITE_32));
         EXPECT_EQ(gfx_virtual_frame(), 1) << "no retrace wait while Esc is held";
     }},
    {"SpiralAndMissileStillDrawsItsStreaks", part3, 0, [] {},
     [] {
         // the streaks' 600 draws were made: the next value is the 601st
         // of the never-seeded sequence (the generator written out, which
         // the C library's own is checked against where it is the same)
         int next = demo_rand();
         additive_rand never_seeded(1);
         for (int k = 0; k < 600; k++)
             never_seeded.next();
         EXPECT_EQ(next, never_seeded.next());
     }},
    {"SplitAndStretchStillShowsItsTransition", part5, 80, [] {},
     [] {
         BITMAP *first = pattern(SCREEN_W, SCREEN_H, 5);
         EXPECT_NE(memcmp(first->line[0], murder[0]->line[0], SCREEN_W * 4), 0) << "murder[0] was not torn";
         destroy_bitmap(first);
     }},
    {"BumpClearsItsMapTwice", part6, 0, [] { memset(bump_map, 7, SCREEN_PIXELS); },
     [] { EXPECT_EQ(std::count(bump_map, bump_map + SCREEN_PIXELS, 0), SCREEN_PIXELS); }},
    {"StarFieldNeverFliesAway", part7, 0, [] {}, [] {}},
    {"CreditsClearTheirMap", part8, 0, [] { memset(bump_map, 7, SCREEN_PIXELS); },
     [] { EXPECT_EQ(std::count(bump_map, bump_map + SCREEN_PIXELS, 0), SCREEN_PIXELS); }},
    {"ClosingStillSetsUpTheMissile", part9, 0, [] {},
     [] {
         EXPECT_EQ(missil2.x2w_mat[1][3], 10.0);
         EXPECT_EQ(missil2.o2x_mat[1][1], turned_x(10, 1, 1));
         EXPECT_EQ(missil2.o2x_mat[1][2], turned_x(10, 1, 2));
     }},
};

void PrintTo(const esc_case &c, std::ostream *os) { *os << c.name; }

class EscHeld : public testing::TestWithParam<esc_case> {};

TEST_P(EscHeld, EveryLoopEndsBeforeItsFirstFrame)
{
    const esc_case &c = GetParam();
    playing = [](long) { return moment{0, 0, true, false}; };
    build_show();
    apply(playing(0));
    c.before();
    c.scene();
    EXPECT_EQ(shown.size(), c.frames);
    c.after();
}

INSTANTIATE_TEST_SUITE_P(Scenes, EscHeld, testing::ValuesIn(ESC_CASES),
                         [](const testing::TestParamInfo<esc_case> &i) { return std::string(i.param.name); });

// --- the credits ------------------------------------------------------------

TEST(Credits, THeldInTheFirstSectionStepsTheFirstCreditOn)
{
    run_scene(part8, [](long k) {
        if (k < 5)
            return moment{86, 0, false, k < 3};  // section 1, T held for three frames
        if (k < 10)
            return moment{87, 1};       // section 2
        return moment{91, 1, k >= 12};  // section 3, then Esc
    });
    ASSERT_EQ(shown.size(), 12u);
    for (long k = 0; k < 5; k++)
        EXPECT_EQ(credit_at(k), -1) << "no credit in section 1";
    for (long k = 5; k < 10; k++)
        EXPECT_EQ(credit_at(k), 3) << "frame " << k;
    EXPECT_EQ(credit_at(10), -1) << "no credit in section 3";
}

TEST(Credits, LaterSectionsStartAtTheirOwnPictureAndMoveOnAFrameLate)
{
    run_scene(part8, [](long k) {
        moment m{92, 1, false, true};  // sections 1 to 3 are over; T does nothing now
        if (k >= 3)
            m.pos = 93;
        if (k >= 5)
            m = {98, 1, k >= 7, true};  // sections 4 and 5 over
        return m;
    });
    ASSERT_EQ(shown.size(), 7u);
    std::vector<int> credits;
    for (long k = 0; k < 7; k++)
        credits.push_back(credit_at(k));
    EXPECT_EQ(credits, (std::vector<int>{4, 4, 4, 4, 5, 9, 9}));
}

// The plasma is left uncoloured under the greetings only while they span the
// whole width: once the strip's end has scrolled into the screen, the columns
// past it show the plasma again (grey with the made-up palette).
TEST(Credits, ThePlasmaShowsAgainPastTheEndOfTheGreetings)
{
    constexpr int STRIP_W = 400, LAST_SPANNING = (STRIP_W - SCREEN_W) / 3;  // 3 pixels a frame
    playing = [](long k) { return moment{0, 0, k > LAST_SPANNING + 1}; };
    build_show();
    destroy_bitmap(greets);
    greets = pattern(STRIP_W, 40, 9);
    apply(playing(0));
    part8();
    ASSERT_EQ(shown.size(), size_t(LAST_SPANNING + 2));
    auto grey = [](uint32_t p) { return (p & 0xFF) == (p >> 8 & 0xFF) && (p & 0xFF) == (p >> 16 & 0xFF); };
    for (int y = 160; y < SCREEN_H; y++) {
        const size_t at = size_t(y) * SCREEN_W + SCREEN_W - 1;
        EXPECT_FALSE(grey(shown[LAST_SPANNING][at])) << "the strip's last column, row " << y;
        EXPECT_TRUE(grey(shown[LAST_SPANNING + 1][at])) << "past the strip, row " << y;
    }
}

TEST(Credits, ASongThatSkipsAPositionStopsTheCredits)
{
    run_scene(part8, [](long k) { return moment{k < 2 ? 87 : 89, 1, k >= 5}; });
    ASSERT_EQ(shown.size(), 5u);
    for (long k = 0; k < 5; k++)
        EXPECT_EQ(credit_at(k), 0) << "frame " << k;
}

// --- the streaks ------------------------------------------------------------

// The streak rows as the scene describes them, drawn into a frame of their
// own: three draws per row at the start, then per frame and row both streaks
// drawn (321 pixels, clipped), moved 20 to the left, and put back at 320 with
// a new colour once strictly left of -320.
struct streak_model {
    additive_rand draws{1};  // the scene's numbers: the never-seeded sequence
    int start[2][SCREEN_H], colour[2][SCREEN_H];
    std::vector<uint32_t> frame = std::vector<uint32_t>(SCREEN_PIXELS, 0);
    bool drawn_at_minus_320 = false;

    streak_model()
    {
        for (int y = 0; y < SCREEN_H; y++) {
            int r = draws.next();
            start[0][y] = r % 320;
            colour[0][y] = draws.next();
            start[1][y] = start[0][y] + 320;
            colour[1][y] = draws.next();
        }
    }

    void next_frame()
    {
        for (int y = 0; y < SCREEN_H; y++) {
            for (int s = 0; s < 2; s++) {
                drawn_at_minus_320 |= start[s][y] == -320;
                for (int x = std::max(start[s][y], 0); x <= std::min(start[s][y] + 320, SCREEN_W - 1); x++)
                    frame[size_t(y * SCREEN_W + x)] = uint32_t(colour[s][y]) & 0xFFFFFF;
                start[s][y] -= 20;
            }
            for (int s = 0; s < 2; s++)
                if (start[s][y] < -320) {
                    start[s][y] = 320;
                    colour[s][y] = draws.next();
                }
        }
    }
};

TEST(Streaks, FollowTheirRowsAfterAWindingEndedByItsCue)
{
    constexpr long WINDING = 5, STREAKS = 80;  // enough for every streak to come round twice
    run_scene(part3, [](long k) {
        if (k < WINDING)
            return moment{17, 1};                      // the winding, under 40 frames
        return moment{21, 1, k >= WINDING + STREAKS};  // its cue has come: straight to the streaks
    });
    ASSERT_EQ(shown.size(), size_t(WINDING + STREAKS));
    streak_model model;
    for (long n = 0; n < STREAKS; n++) {
        model.next_frame();
        ASSERT_EQ(shown[size_t(WINDING + n)], model.frame) << "streak frame " << n;
    }
    EXPECT_TRUE(model.drawn_at_minus_320) << "no streak met the strict wrap test";
}

// --- the star field ---------------------------------------------------------

TEST(StarField, FliesAwayIn34FramesFromItsStartingDistance)
{
    // both cues have come: only the fly-away, which has none, shows frames
    run_scene(part7, [](long) { return moment{86, 1}; });
    EXPECT_EQ(shown.size(), 34u);
}

// --- the split and stretch ---------------------------------------------------

struct stretch_case {
    const char *name;
    int row_reached;  // the last row of position 36 that the scene sees
    int picture;      // the picture then stretched: 0 torn, 1 second
};

const stretch_case STRETCH_CASES[] = {
    {"SongPassesRow53OfPosition36", 53, 1},
    {"SongLeavesPosition36AtRow52", 52, 0},
};

void PrintTo(const stretch_case &c, std::ostream *os) { *os << c.name; }

class Stretch : public testing::TestWithParam<stretch_case> {};

TEST_P(Stretch, StretchesThePictureShownLast)
{
    const stretch_case &c = GetParam();
    constexpr long TORN_START = 80, STRETCH_START = 85;
    run_scene(part5, [&c](long k) {
        if (k < TORN_START + 2)
            return moment{29, 33};  // section 1 over, the transition runs
        if (k < STRETCH_START)
            return moment{36, c.row_reached};
        return moment{37, 1, k >= STRETCH_START + 2};
    });
    ASSERT_EQ(shown.size(), size_t(STRETCH_START + 2));
    BITMAP *expected = create_bitmap(SCREEN_W, SCREEN_H);
    std::vector<uint32_t> pixels(SCREEN_PIXELS);
    for (int n = 0; n < 2; n++) {
        de2(murder[c.picture], expected, 12 * n, 10 * n);
        bitmap_to_rgb32(expected, pixels.data());
        EXPECT_EQ(shown[size_t(STRETCH_START + n)], pixels) << "stretch frame " << n;
    }
    destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Stretch, testing::ValuesIn(STRETCH_CASES),
                         [](const testing::TestParamInfo<stretch_case> &i) { return std::string(i.param.name); });

// The still pictures are copied into the screen once and shown again after:
// every frame is still the picture, and the second one replaces the first
// from the first frame drawn once the song has passed its cue.
TEST(Split, StillFramesShowTheirPictureUntilTheNextOneTakesOver)
{
    constexpr long TORN_START = 3, STILL_START = TORN_START + 80, CUE_AT = STILL_START + 3, END = CUE_AT + 3;
    run_scene(part5, [](long k) {
        if (k < TORN_START)
            return moment{0, 0};
        if (k < STILL_START)
            return moment{29, 33};
        if (k < CUE_AT)
            return moment{30, 0};
        if (k < END)
            return moment{36, 53};  // past position 35 row 52, not yet past 36
        return moment{50, 1};
    });
    ASSERT_EQ(shown.size(), size_t(END));
    auto pixels_of = [](BITMAP *b) {
        std::vector<uint32_t> p(SCREEN_PIXELS);
        bitmap_to_rgb32(b, p.data());
        return p;
    };
    BITMAP *untorn = pattern(SCREEN_W, SCREEN_H, 5);
    const std::vector<uint32_t> first = pixels_of(untorn), torn = pixels_of(murder[0]), second = pixels_of(murder[1]);
    destroy_bitmap(untorn);
    for (long k = 0; k < TORN_START; k++)
        EXPECT_EQ(shown[size_t(k)], first) << k;
    for (long k = STILL_START; k < CUE_AT; k++)
        EXPECT_EQ(shown[size_t(k)], torn) << k;
    for (long k = CUE_AT; k < END; k++)
        EXPECT_EQ(shown[size_t(k)], second) << k;
}

}  // namespace
