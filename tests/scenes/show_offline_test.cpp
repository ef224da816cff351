// The whole show offline, with the real media and module: its course against
// the music timeline, the frames it shows at chosen moments, and what Esc, a
// key press during loading and the silent driver do to it. Each case runs the
// show once, in its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/demo.h"
#include "core/tables.h"
#include "platform/frame_rate.h"
#include "platform/sound.h"
#include "scenes/frame.h"
#include "sections.h"
#include "show_run.h"

namespace {

const char *const FAREWELL = "voila c'est fini ... venez demander vot' choupa a qelm!!\n";
constexpr song_state SHOW_END{104, 1};

struct scenario {
    course c = show_course();
    show_result result;
    std::vector<clock_step> steps;
};

// Writes the screen as a PPM picture (for looking at the sections by eye).
void write_still(const std::string &name)
{
    std::ofstream out(name, std::ios::binary);
    out << "P6\n" << SCREEN_W << ' ' << SCREEN_H << "\n255\n";
    const uint32_t *px = observed_pixels();
    for (int p = 0; p < SCREEN_PIXELS; p++) {
        char rgb[3] = {char(px[p] >> 16), char(px[p] >> 8), char(px[p])};
        out.write(rgb, 3);
    }
}

// PLK_STILLS=<dir> keeps a still of each section: its first frame and one a
// second into it.
void keep_still(const course &c)
{
    static const char *dir = getenv("PLK_STILLS");
    const shown_frame &f = c.frames.back();
    if (!dir || f.section < 0 || (f.n != 0 && f.n != frame_rate()))
        return;
    std::string section = c.sections[f.section].name;
    std::replace(section.begin(), section.end(), ' ', '_');
    char name[512];
    snprintf(name, sizeof name, "%s/%02d_%s_%03d.ppm", dir, f.section, section.c_str(), f.n);
    write_still(name);
}

using frame_check = std::function<void(const course &, const shown_frame &)>;

scenario run(const offline_keys &keys, frame_check check = {})
{
    scenario s;
    s.result = run_show(keys, [&](const BITMAP *screen, const clock_step &step) {
        s.steps.push_back(step);
        course_observe(s.c, screen, step);
        if (step.shown) {
            keep_still(s.c);
            if (check)
                check(s.c, s.c.frames.back());
        }
    });
    return s;
}

std::vector<std::string> names_of(const course &c, const std::vector<shown_frame> &frames)
{
    std::vector<std::string> names;
    for (const shown_frame &f : frames)
        names.push_back(f.section < 0 ? "?" : c.sections[f.section].name);
    return names;
}

std::vector<std::string> all_section_names(const course &c)
{
    std::vector<std::string> names;
    for (const section &s : c.sections)
        names.push_back(s.name);
    return names;
}

std::string where(const song_state &s) { return std::to_string(s.pos) + ":" + std::to_string(s.row); }

void expect_every_frame_classified(const course &c)
{
    int unknown = 0;
    std::string last = "the start";
    for (const shown_frame &f : c.frames) {
        if (f.section >= 0)
            last = c.sections[f.section].name;
        else if (unknown++ < 5)
            ADD_FAILURE() << "frame " << f.step.frame << " at " << where(f.step.at_blit) << " fits no section (after "
                          << last << ")";
    }
    EXPECT_EQ(unknown, 0);
}

const shown_frame *first_of(const course &c, const char *name)
{
    int s = section_index(c, name);
    for (const shown_frame &f : c.frames)
        if (f.section == s)
            return &f;
    return nullptr;
}

int frames_of(const course &c, const char *name)
{
    int s = section_index(c, name);
    return static_cast<int>(
        std::count_if(c.frames.begin(), c.frames.end(), [s](const shown_frame &f) { return f.section == s; }));
}

// Clock steps from the last frame before section `name` to its first frame.
long gap_before(const course &c, const char *name)
{
    const shown_frame *f = first_of(c, name);
    if (!f || f == c.frames.data())
        return -1;
    return f->step.frame - (f - 1)->step.frame;
}

void expect_cues(const course &c, const std::vector<std::string> &skip = {})
{
    for (const shown_frame &f : section_starts(c)) {
        const section &s = c.sections[f.section];
        if (!s.cue || std::find(skip.begin(), skip.end(), s.name) != skip.end())
            continue;
        EXPECT_EQ(where(f.step.at_blit), where(*s.cue)) << s.name << " begins off its cue";
    }
}

// The sections that follow a fixed number of frames or steps rather than a cue.
void expect_fixed_lengths(const course &c)
{
    EXPECT_EQ(gap_before(c, sec::first_shot), 3) << "two retrace waits after the first flash";
    EXPECT_EQ(gap_before(c, sec::second_shot), 3) << "two retrace waits after the second flash";
    EXPECT_EQ(gap_before(c, sec::ripple), 4) << "three retrace waits after the flash";
    EXPECT_EQ(frames_of(c, sec::winding), 40);
    EXPECT_EQ(gap_before(c, sec::fixed_winding), 1);
    EXPECT_EQ(frames_of(c, sec::transition), 80);
    EXPECT_EQ(gap_before(c, sec::torn), 1);
    int flight = frames_of(c, sec::flight);
    EXPECT_GE(flight, 26);
    EXPECT_LE(flight, 39);
    EXPECT_EQ(gap_before(c, sec::far_stars), 1);
}

void expect_ends_by_itself(const scenario &s)
{
    EXPECT_EQ(s.result.status, 0);
    EXPECT_NE(s.result.output.find(FAREWELL), std::string::npos) << "no farewell text";
    ASSERT_FALSE(s.c.frames.empty());
    const shown_frame &last = s.c.frames.back();
    EXPECT_EQ(names_of(s.c, {last}).front(), sec::closing);
    EXPECT_EQ(where(last.step.after), where(SHOW_END));
    EXPECT_LT(last.step.at_blit, SHOW_END);
}

// Checks of chosen moments, made while the frame is on the screen.
struct moments {
    int bump_borders = 0, missile_over_frame = 0, frame_over_oxa = 0, greets_rows = 0;
    int earth_frames = 0, credit_frames = 0;
};

frame_check check_moments(moments &m)
{
    return [&m](const course &c, const shown_frame &f) {
        if (f.section < 0)
            return;
        const std::string &name = c.sections[f.section].name;
        const uint32_t *px = observed_pixels();
        if (name == sec::waves && f.n == 0) {
            // bump never writes the one-pixel border of the intensity picture
            uint32_t edge = pal_ind[0] & 0xFFFFFF;
            for (int x = 0; x < SCREEN_W; x++) {
                EXPECT_EQ(px[x], edge);
                EXPECT_EQ(px[(SCREEN_H - 1) * SCREEN_W + x], edge);
            }
            for (int y = 0; y < SCREEN_H; y++) {
                EXPECT_EQ(px[y * SCREEN_W], edge);
                EXPECT_EQ(px[y * SCREEN_W + SCREEN_W - 1], edge);
            }
            m.bump_borders++;
        }
        if (name == sec::closing) {
            for (int y = 0; y < SCREEN_H; y++)
                for (int x = 0; x < SCREEN_W; x++) {
                    uint32_t missile = row32(buf3d, y)[x], frame = row32(bord[1], y)[x];
                    uint32_t back = row32(oxa, y)[x] & 0xFFFFFF, shown = px[y * SCREEN_W + x];
                    if (frame == uint32_t(MASK_COLOR_32))
                        continue;
                    if (missile != uint32_t(MASK_COLOR_32))
                        m.missile_over_frame += shown == (missile & 0xFFFFFF) && shown != (frame & 0xFFFFFF);
                    else
                        m.frame_over_oxa += shown == (frame & 0xFFFFFF) && shown != back;
                }
        }
        if (name == sec::code && f.n == frame_rate()) {
            // the strip has scrolled 3 pixels a frame since the scene began
            int xg = -3 * f.n;
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 150; x++)
                    EXPECT_EQ(px[(160 + y) * SCREEN_W + x], row32(greets, y)[x - xg] & 0xFFFFFF) << x << "," << y;
            m.greets_rows++;
        }
        const shown_frame *prev = c.frames.size() > 1 ? &c.frames[c.frames.size() - 2] : nullptr;
        if (name == sec::earth && prev && prev->section == f.section) {
            // the beams change picture on every frame past row 10 from position 6 on
            song_state s = prev->step.after;
            bool flickers = s.pos > 5 && s.row > 10;
            EXPECT_EQ(f.detail, flickers ? 1 - prev->detail : prev->detail) << where(s);
            m.earth_frames++;
        }
        if ((name == sec::code_credits || name == sec::gfx_credits) && prev) {
            // the next person is shown from the frame after the song moved on
            int first = name == sec::code_credits ? 0 : 4, from = name == sec::code_credits ? 87 : 92;
            int expected = prev->section == f.section ? first + prev->step.at_blit.pos - from : first;
            EXPECT_EQ(f.detail, expected) << name << " at " << where(f.step.at_blit);
            m.credit_frames++;
        }
    };
}

// With PLK_STILLS set, lists each section's first frame, frames and song state.
void report_course(const course &c)
{
    if (!getenv("PLK_STILLS"))
        return;
    for (const shown_frame &f : section_starts(c)) {
        const char *name = c.sections[f.section].name.c_str();
        printf("%-26s frame %6ld at %s, %d frames\n", name, f.step.frame, where(f.step.at_blit).c_str(),
               frames_of(c, name));
    }
}

class WholeShowAtRate : public ::testing::TestWithParam<int> {};

// The course is the music's at any rate: the cues, the sections that last a
// fixed number of frames, and the end at 104:1 on its own.
TEST_P(WholeShowAtRate, RunsItsCourseOnTheMusicTimeline)
{
    ASSERT_TRUE(set_frame_rate(GetParam()));
    moments m;
    scenario s = run({}, check_moments(m));
    report_course(s.c);
    expect_every_frame_classified(s.c);
    EXPECT_EQ(names_of(s.c, section_starts(s.c)), all_section_names(s.c));
    expect_cues(s.c);
    expect_fixed_lengths(s.c);
    expect_ends_by_itself(s);

    EXPECT_EQ(m.bump_borders, 1);
    EXPECT_GT(m.missile_over_frame, 0) << "no missile seen over the frame picture";
    EXPECT_GT(m.frame_over_oxa, 0) << "the frame picture never covers oxa";
    EXPECT_EQ(m.greets_rows, 1);
    EXPECT_GT(m.earth_frames, 0);
    EXPECT_GT(m.credit_frames, 0);
    const shown_frame *second = first_of(s.c, sec::murder1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(where(second->step.at_blit), "36:53") << "murder[1] takes over at row 53 of position 36";
}

INSTANTIATE_TEST_SUITE_P(Rates, WholeShowAtRate, ::testing::Values(DEFAULT_FRAME_RATE, VGA_FRAME_RATE),
                         [](const auto &info) { return std::to_string(info.param) + "Hz"; });

TEST(WholeShowOffline, EscHeldEndsEveryFrameLoopAtOnce)
{
    offline_keys keys;
    keys.esc_held = {{0, FOREVER}};  // holding Esc down is also a key press
    scenario s = run(keys);
    expect_every_frame_classified(s.c);
    std::vector<std::string> expected = {sec::title,        sec::first_flash, sec::first_shot,
                                         sec::second_flash, sec::second_shot, sec::flash};
    expected.insert(expected.end(), 80, sec::transition);
    EXPECT_EQ(names_of(s.c, s.c.frames), expected);
    // no wait on the music: the show is over in about the time of its frames
    EXPECT_LT(s.steps.back().frame, 200);
    EXPECT_EQ(s.result.status, 0);
    EXPECT_NE(s.result.output.find(FAREWELL), std::string::npos);
}

TEST(WholeShowOffline, KeyPressedDuringLoadingSkipsTheWaitsOnly)
{
    offline_keys keys;
    keys.presses = {0};  // the virtual clock stands at 0 while the media load
    scenario s = run(keys);
    expect_every_frame_classified(s.c);
    EXPECT_EQ(names_of(s.c, section_starts(s.c)), all_section_names(s.c));
    // The title's waits and the driver's wait for position 3 return at once:
    // between the title and the earth only the flashes' six retrace waits, the
    // shots and one keyboard poll per wait phase take time.
    const shown_frame *title = first_of(s.c, sec::title), *earth = first_of(s.c, sec::earth);
    ASSERT_TRUE(title && earth);
    EXPECT_LE(earth->step.frame - title->step.frame, 17);
    EXPECT_EQ(earth->step.at_blit.pos, 0);
    expect_cues(s.c, {sec::title, sec::first_flash, sec::second_flash, sec::earth});
    expect_fixed_lengths(s.c);
    expect_ends_by_itself(s);
}

TEST(WholeShowOffline, SilentDriverWaitsForTheKeyboard)
{
    constexpr long PRESS = 300, ESC = 600;
    offline_keys keys;
    keys.presses = {PRESS};
    keys.esc_held = {{ESC, FOREVER}};
    sound_offline_silence(true);
    scenario s = run(keys);
    expect_every_frame_classified(s.c);
    for (const clock_step &step : s.steps)
        ASSERT_EQ(where(step.after), "0:0") << "the song moved at frame " << step.frame;

    std::vector<std::string> before_press, until_esc, after_esc;
    for (const shown_frame &f : s.c.frames) {
        auto &part = f.step.frame < PRESS ? before_press : f.step.frame < ESC ? until_esc : after_esc;
        part.push_back(names_of(s.c, {f}).front());
    }
    EXPECT_EQ(before_press, std::vector<std::string>{sec::title}) << "the title waits for a key";
    std::vector<std::string> title_then_earth = {sec::first_flash, sec::first_shot, sec::second_flash,
                                                 sec::second_shot};
    title_then_earth.resize(until_esc.size(), sec::earth);
    EXPECT_EQ(until_esc, title_then_earth) << "the earth turns until Esc";
    std::vector<std::string> flash_then_transition = {sec::flash};
    flash_then_transition.insert(flash_then_transition.end(), 80, sec::transition);
    EXPECT_EQ(after_esc, flash_then_transition);
    EXPECT_EQ(s.result.status, 0);
    EXPECT_NE(s.result.output.find(FAREWELL), std::string::npos);
}

}  // namespace
