// The whole show at 30 frames a second as a viewer sees it, measured on every
// shown frame and on the mixed sound of one run: no picture boils into noise,
// the earth looks round on a 4:3 display and is not bleached, the star field
// is lit, the bump scene is shaded rather than one flat colour, and every
// scene's picture changes with its music. The run is made once and shared by
// the cases (the program is one CTest test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/demo.h"
#include "platform/frame_rate.h"
#include "platform/sound.h"
#include "scenes/frame.h"
#include "sections.h"
#include "show_run.h"

namespace {

constexpr uint32_t MASK = MASK_COLOR_32;
constexpr int BRIGHT = 235;           // a channel this high reads as white
constexpr int NOISE_STEP = 64;        // a pixel changed by this much in a channel has jumped
constexpr double NOISY_SHARE = 0.4;   // a frame with this share of jumped pixels is noise
constexpr double PIXEL_ASPECT = 1.2;  // a 320x200 pixel on a 4:3 display is this much taller than wide

int channel(uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }
bool near_white(uint32_t p) { return channel(p, 0) >= BRIGHT && channel(p, 1) >= BRIGHT && channel(p, 2) >= BRIGHT; }
double brightness(uint32_t p) { return (channel(p, 0) + channel(p, 1) + channel(p, 2)) / 3.0; }

struct earth_frame {
    double aspect, white_share;
};

struct stars_frames {
    double brightness = 0, bright_pixels = 0, pixels = 0;
    double mean() const { return pixels ? brightness / pixels : 0; }
    double bright_share() const { return pixels ? bright_pixels / pixels : 1; }
};

struct section_start {
    std::string name;
    long frame;
};

// What the run leaves for the cases.
struct measures {
    show_result result;
    std::map<std::string, int> noisy;  // by section
    int noisy_total = 0;
    std::vector<earth_frame> earth;
    std::map<std::string, stars_frames> stars;
    std::map<std::string, std::vector<double>> bump_flat_share;  // the most common colour's share, per frame
    std::vector<section_start> starts;
    std::vector<uint8_t> sound;  // unsigned 8-bit stereo at MIX_RATE
};

bool in(const std::string &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return name == n; });
}

int jumped_pixels(const uint32_t *a, const std::vector<uint32_t> &b)
{
    int jumped = 0;
    for (int p = 0; p < SCREEN_PIXELS; p++)
        for (int c = 0; c < 3; c++)
            if (std::abs(channel(a[p], c) - channel(b[p], c)) >= NOISE_STEP) {
                jumped++;
                break;
            }
    return jumped;
}

// The earth is what buf3d holds over the beams: its extent and its white.
earth_frame measure_earth(const uint32_t *px)
{
    int x0 = SCREEN_W, x1 = -1, y0 = SCREEN_H, y1 = -1, disc = 0, white = 0;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            if (row32(buf3d, y)[x] == MASK)
                continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            disc++;
            white += near_white(px[y * SCREEN_W + x]);
        }
    if (disc == 0)
        return {0, 0};
    return {(x1 - x0 + 1) / ((y1 - y0 + 1) * PIXEL_ASPECT), double(white) / disc};
}

// The stars are seen through the frame's open centre.
void measure_stars(const uint32_t *px, stars_frames &s)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            if (row32(bord[0], y)[x] != MASK)
                continue;
            uint32_t p = px[y * SCREEN_W + x];
            s.brightness += brightness(p);
            s.bright_pixels += near_white(p);
            s.pixels++;
        }
}

double most_common_colour_share(const uint32_t *px)
{
    std::vector<uint32_t> sorted(px, px + SCREEN_PIXELS);
    std::sort(sorted.begin(), sorted.end());
    size_t best = 0;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            j++;
        best = std::max(best, j - i);
        i = j;
    }
    return double(best) / SCREEN_PIXELS;
}

measures run_and_measure()
{
    measures m;
    course c = show_course();
    std::vector<uint32_t> previous;
    int last_section = -1, frames_since_cut = 0;
    sound_offline_sink([&m](const uint8_t *s, size_t n) { m.sound.insert(m.sound.end(), s, s + n); });
    m.result = run_show({}, [&](const BITMAP *screen, const clock_step &step) {
        course_observe(c, screen, step);
        if (!step.shown)
            return;
        const shown_frame &f = c.frames.back();
        const uint32_t *px = observed_pixels();
        const std::string name = f.section >= 0 ? c.sections[f.section].name : "?";
        if (f.section != last_section) {
            m.starts.push_back({name, step.frame});
            frames_since_cut = 0;
        }
        last_section = f.section;
        // The first two frames after a cut and the strip transition change by design.
        if (!previous.empty() && frames_since_cut >= 2 && name != sec::transition &&
            jumped_pixels(px, previous) > NOISY_SHARE * SCREEN_PIXELS) {
            m.noisy[name]++;
            m.noisy_total++;
        }
        frames_since_cut++;
        previous.assign(px, px + SCREEN_PIXELS);
        if (name == sec::earth)
            m.earth.push_back(measure_earth(px));
        if (in(name, {sec::swing, sec::flight, sec::far_stars}))
            measure_stars(px, m.stars[name]);
        if (in(name, {sec::waves, sec::falling, sec::help_grows, sec::help_flat, sec::head_grows, sec::head_flat}))
            m.bump_flat_share[name].push_back(most_common_colour_share(px));
    });
    sound_offline_sink({});
    return m;
}

// The loudness of the sound in short steps, and where a blow makes it jump.
constexpr int HOP = 32;          // sample frames, 1.5 ms
constexpr int WINDOW = 4 * HOP;  // sample frames over which a level is taken

std::vector<double> levels(const std::vector<uint8_t> &sound)
{
    long frames = static_cast<long>(sound.size() / 2);
    std::vector<double> level;
    for (long start = 0; start + WINDOW <= frames; start += HOP) {
        double sum = 0;
        for (long s = start; s < start + WINDOW; s++) {
            double v = (sound[2 * s] + sound[2 * s + 1]) / 2.0 - 128;
            sum += v * v;
        }
        level.push_back(std::sqrt(sum / WINDOW));
    }
    return level;
}

// Seconds of the music's sharpest onset between `from` and `to` seconds: the
// level that stands highest over the mean of the 50 ms before it.
double onset_between(const std::vector<double> &level, double from, double to)
{
    constexpr long BACK = MIX_RATE / 20 / HOP, OVERLAP = WINDOW / HOP;
    long best = -1;
    double best_rise = 0;
    for (long h = std::max(long(from * MIX_RATE / HOP), BACK + OVERLAP);
         h <= long(to * MIX_RATE / HOP) && h < long(level.size()); h++) {
        double before = 0;
        for (long k = h - OVERLAP - BACK; k < h - OVERLAP; k++)
            before += level[k];
        double rise = (level[h] + 1) / (before / BACK + 1);  // + 1: a blow out of silence is finite
        if (rise > best_rise) {
            best_rise = rise;
            best = h;
        }
    }
    return (best * HOP + (WINDOW - HOP) / 2) / double(MIX_RATE);  // the middle of the window's newest step
}

class ShowAsSeen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(set_frame_rate(DEFAULT_FRAME_RATE));
        m = new measures(run_and_measure());
    }
    static void TearDownTestSuite() { delete m; }
    void SetUp() override
    {
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->result.status, 0);
    }
    static inline measures *m = nullptr;
};

TEST_F(ShowAsSeen, NoPictureBoilsIntoNoise)
{
    for (const auto &[name, count] : m->noisy)
        printf("noisy frames in %s: %d\n", name.c_str(), count);
    printf("noisy frames in the whole show: %d\n", m->noisy_total);
    EXPECT_LE(m->noisy_total, 400);
    EXPECT_LE(m->noisy[sec::ripple], 60);
}

TEST_F(ShowAsSeen, TheEarthIsRoundAndNotBleached)
{
    ASSERT_FALSE(m->earth.empty());
    auto [narrowest, widest] = std::minmax_element(m->earth.begin(), m->earth.end(),
                                                   [](earth_frame a, earth_frame b) { return a.aspect < b.aspect; });
    auto whitest = std::max_element(m->earth.begin(), m->earth.end(),
                                    [](earth_frame a, earth_frame b) { return a.white_share < b.white_share; });
    printf("earth, %zu frames: width/height on 4:3 from %.3f to %.3f, near-white at most %.2f %%\n", m->earth.size(),
           narrowest->aspect, widest->aspect, 100 * whitest->white_share);
    EXPECT_GE(narrowest->aspect, 0.95);
    EXPECT_LE(widest->aspect, 1.05);
    EXPECT_LE(whitest->white_share, 0.042);
}

TEST_F(ShowAsSeen, TheStarFieldIsLit)
{
    for (const char *name : {sec::swing, sec::far_stars}) {
        const stars_frames &s = m->stars[name];
        printf("%s: mean brightness %.1f, %.2f %% at %d or more\n", name, s.mean(), 100 * s.bright_share(), BRIGHT);
        EXPECT_GE(s.mean(), 35) << name;
        EXPECT_LE(s.bright_share(), 0.02) << name;
    }
}

// The light is a square spot 254 pixels wide that lights nothing outside it,
// whatever the height map: slopes only move light about within the spot's
// reach, and the flat map lights the whole square. On the light's path the
// unlit outside, one colour, is 43 to 46 % of a frame in every part of the
// scene, the waves' too; everything lit must be shaded, not flat.
TEST_F(ShowAsSeen, TheBumpSceneIsShadedNotFlat)
{
    constexpr double UNLIT_SHARE = 0.47;
    ASSERT_FALSE(m->bump_flat_share.empty());
    double sum = 0;
    size_t frames = 0;
    for (const auto &[name, shares] : m->bump_flat_share) {
        double section = 0;
        for (double s : shares)
            section += s;
        printf("bump, %s: the most common colour covers %.1f %% on average\n", name.c_str(),
               100 * section / shares.size());
        sum += section;
        frames += shares.size();
    }
    double mean = sum / frames;
    printf("bump, %zu frames: the most common colour covers %.1f %% on average\n", frames, 100 * mean);
    EXPECT_LE(mean, UNLIT_SHARE);
}

// A scene's first frame is on screen from frame/fps seconds; its music's
// change is the sharpest onset of the sound in the 200 ms before it or the
// 50 ms after.
TEST_F(ShowAsSeen, EveryScenesPictureChangesWithItsMusic)
{
    const std::set<std::string> scene_starts = {sec::pix2,  sec::bullet, sec::streaks, sec::murder0, sec::stretch,
                                                sec::waves, sec::swing,  sec::code,    sec::closing};
    const std::vector<double> level = levels(m->sound);
    int measured = 0;
    for (const section_start &s : m->starts) {
        if (!scene_starts.count(s.name))
            continue;
        double picture = s.frame / double(DEFAULT_FRAME_RATE);
        double music = onset_between(level, picture - 0.2, picture + 0.05);
        printf("%-22s picture %7.3f s, music %7.3f s: the picture %+4.0f ms after\n", s.name.c_str(), picture, music,
               1000 * (picture - music));
        EXPECT_LE(picture - music, 0.050) << s.name;
        measured++;
    }
    EXPECT_EQ(measured, static_cast<int>(scene_starts.size()));
}

}  // namespace
