/*
 * Works out which section of the show a shown frame belongs to by rebuilding the expected picture
 * and comparing pixels. show_course lists the sections in playing order, and course_observe tries
 * the current section's next frame first, then the first frame of later sections. Tests read the
 * screen copy in `seen` together with the scenes' own bitmaps and maps. Tests with a running state
 * compute a candidate, which the section's accept step commits once the frame has matched. This
 * state is file-wide, so it can follow one run of the show, with its frames observed in order.
 */
#include "sections.h"

#include <algorithm>
#include <cstring>

#include "core/demo.h"
#include "core/tables.h"
#include "effects/blur.h"
#include "effects/bump.h"
#include "effects/defo.h"
#include "effects/onde.h"
#include "effects/spiral.h"
#include "engine3d/matrix.h"
#include "engine3d/stars.h"
#include "scenes/frame.h"

namespace {

constexpr uint32_t RGB_MASK = 0xFFFFFF;
constexpr uint32_t MASK = MASK_COLOR_32;

// Both hold packed 24-bit colours in row order. last_seen is updated after matching, so during a
// test it still holds the previous shown frame, which the transition needs to prove that the
// picture changed.
std::vector<uint32_t> seen(SCREEN_PIXELS), last_seen(SCREEN_PIXELS);
// Set by earth_frame to the phaser picture it found and by plasma_frame to the credit number. It
// goes back to -1 for each shown frame and is stored with that frame.
int detail = -1;  // what the last matching test recorded

uint32_t at(const BITMAP *b, int x, int y) { return row32(b, y)[x] & RGB_MASK; }
// Keeps the top byte, unlike at(). Tests against MASK need the whole word; comparisons with `seen`
// need the masked one.
uint32_t word(const BITMAP *b, int x, int y) { return row32(b, y)[x]; }

// Work bitmaps for the expected frames, made at the frame depth on first use.
BITMAP *work(int k)
{
    // A second call with the same k returns the same bitmap, so an expected frame lasts only until
    // the next test draws over it.
    static BITMAP *made[3];
    if (!made[k])
        made[k] = create_bitmap(SCREEN_W, SCREEN_H);
    return made[k];
}

bool same_as(const BITMAP *b)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if (seen[y * SCREEN_W + x] != at(b, x, y))
                return false;
    return true;
}

// Compares all 32 bits, top byte included, between two bitmaps. It goes row by row through the
// line pointers, so it does not assume that rows follow each other in memory.
bool same_words(const BITMAP *a, const BITMAP *b)
{
    for (int y = 0; y < SCREEN_H; y++)
        if (memcmp(a->line[y], b->line[y], SCREEN_W * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

bool same_as(const std::vector<uint32_t> &expected) { return seen == expected; }

bool all_white()
{
    return std::all_of(seen.begin(), seen.end(), [](uint32_t p) { return p == WHITE_32; });
}

// Pictures the scenes overwrite, kept as they were when the show began.
std::vector<uint32_t> murder0_original;
BITMAP *spiral_source;  // pix_bullet1 as the next spiral frame will read it

// Has to run before the first test and before the scenes tear murder[0] or feed the spiral back
// into pix_bullet1. The filled vector marks the copy as done, so later calls return at once.
void keep_originals()
{
    if (!murder0_original.empty())
        return;
    murder0_original.resize(SCREEN_PIXELS);
    bitmap_to_rgb32(murder[0], murder0_original.data());
    spiral_source = create_bitmap(SCREEN_W, SCREEN_H);
    blit(pix_bullet1, spiral_source, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

// --- title -------------------------------------------------------------------

constexpr int SHOT_SIZE = 90;

// The shots add up: 2 means the title with both holes, not the second one alone.
bool title_with_shots(int shots)
{
    BITMAP *e = work(0);
    blit(pix1, e, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    if (shots >= 1)
        masked_blit(sprite_shoot, e, 0, 0, 210, 10, SHOT_SIZE, SHOT_SIZE);
    if (shots >= 2)
        masked_blit(sprite_shoot, e, 0, 0, 100, 100, SHOT_SIZE, SHOT_SIZE);
    return same_as(e);
}

// --- earth and ripple ----------------------------------------------------------

// The earth of buf3d over phaser[stat], over black.
bool earth_frame()
{
    // Nothing tells the test which phaser picture is up, so it tries both and records the one that
    // fits. Where buf3d and the phaser picture are both mask, black is expected.
    for (int stat = 0; stat < 2; stat++) {
        bool fits = true;
        for (int y = 0; y < SCREEN_H && fits; y++)
            for (int x = 0; x < SCREEN_W && fits; x++) {
                uint32_t e = word(buf3d, x, y);
                if (e == MASK)
                    e = word(phaser[stat], x, y) == MASK ? 0 : word(phaser[stat], x, y);
                fits = seen[y * SCREEN_W + x] == (e & RGB_MASK);
            }
        if (fits) {
            detail = stat;
            return true;
        }
    }
    return false;
}

bool ripple_frame(int n)
{
    // Integer division makes the first argument grow every other frame: n = 0, 1, 2, 3 gives 0, 1,
    // 1, 2, while the second grows by 13 a frame.
    de(pix2, work(0), (n + 1) / 2, 13 * n);
    return same_as(work(0));
}

// --- spiral and streaks --------------------------------------------------------

constexpr int WINDING_FRAMES = 40;

// buffe2 over pix_bullet2, buffe2 fed back into pix_bullet1, and buffe2 the
// spiral of the previous source (checked when `twist` is set).
bool spiral_frame(float cosi, float sini, bool twist)
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            uint32_t s = word(buffe2, x, y);
            uint32_t e = s == MASK ? word(pix_bullet2, x, y) : s;
            if (seen[y * SCREEN_W + x] != (e & RGB_MASK))
                return false;
        }
    // By the time the frame is seen, pix_bullet1 already holds the new spiral. Its former contents
    // exist only in spiral_source, which is why that copy is renewed after a matched frame and not
    // before the test.
    if (!same_words(buffe2, pix_bullet1))
        return false;
    if (!twist)
        return true;
    spi(spiral_source, work(0), cosi, sini);
    return same_words(work(0), buffe2);
}

void keep_spiral_source() { blit(pix_bullet1, spiral_source, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }

// The missile of buf3d over rows that each hold a few bands of colour.
constexpr int STREAK_RUNS = 4;

// The streak colours are random, so this checks the shape of the rows, not their exact pixels.
// Missile pixels must match buf3d and do not break a run: a colour that continues behind the
// missile counts once.
bool streak_frame()
{
    int banded = 0;
    for (int y = 0; y < SCREEN_H; y++) {
        int runs = 0;
        // No 24-bit colour equals this value, so the first uncovered pixel of a row opens a run.
        uint32_t last = ~0u;
        for (int x = 0; x < SCREEN_W; x++) {
            uint32_t m = word(buf3d, x, y);
            uint32_t s = seen[y * SCREEN_W + x];
            if (m != MASK) {
                if (s != (m & RGB_MASK))
                    return false;
                continue;
            }
            if (s != last) {
                runs++;
                last = s;
            }
        }
        banded += runs <= STREAK_RUNS;
    }
    // A quarter of the rows may have more than four runs. Rows wholly hidden by the missile have
    // none and count as banded.
    return banded >= SCREEN_H * 3 / 4;
}

// --- split and stretch ---------------------------------------------------------

constexpr int TRANSITION_FRAMES = 80;

// The offsets restart with the section: frame 3 is stretched by 36 and 30.
bool stretch_frame(int n)
{
    de2(murder[1], work(0), 12 * n, 10 * n);
    return same_as(work(0));
}

// --- bump waves and reliefs ----------------------------------------------------

enum bump_kind { WAVES, FALLING, HELP_GROWS, HELP_FLAT, HEAD_GROWS, HEAD_FLAT };

// map is the relief of the last accepted frame, next the candidate for the frame under test, and
// lit the lighting made from it. A failed test changes next and lit but leaves map and frames
// alone, so several kinds can be tried on one frame.
struct bump_replica {
    int frames = 0;  // frames the scene has shown
    std::vector<uchar> map, next, lit;
} br;

bool bump_frame(bump_kind kind, int n)
{
    if (br.map.empty()) {
        br.map.assign(SCREEN_PIXELS, 0);
        br.next.assign(SCREEN_PIXELS, 0);
        br.lit.assign(SCREEN_PIXELS, 0);
    }
    // The wave phase runs on the frames of all the bump sections together, not on n, so it does
    // not jump where the waves start to fall.
    int k = 32 * br.frames;
    switch (kind) {
    case WAVES:
        onde(onde1, onde2, k, 63, br.next.data());
        break;
    case FALLING:
        // The height drops by one a frame and stops at zero: 63 at n = 0, 53 at n = 10, 0 from n =
        // 63 on.
        onde(onde1, onde2, k, static_cast<char>(std::max(63 - n, 0)), br.next.data());
        break;
    case HELP_GROWS:
    case HEAD_GROWS:
        // A growing relief starts from an empty map and then builds on the last accepted one. The
        // flattening kinds have no such reset: their first frame carries on from the full relief.
        if (n == 0)
            std::fill(br.next.begin(), br.next.end(), 0);
        else
            br.next = br.map;
        increase(kind == HELP_GROWS ? help : head, br.next.data(), kind == HELP_GROWS ? 4 : 1);
        break;
    case HELP_FLAT:
    case HEAD_FLAT:
        br.next = br.map;
        // The steps are the reverse of the growing ones: help rises by 4 and sinks by 1, head
        // rises by 1 and sinks by 4.
        decrease(kind == HELP_FLAT ? help : head, br.next.data(), kind == HELP_FLAT ? 1 : 4);
        break;
    }
    if (memcmp(br.next.data(), bump_map, SCREEN_PIXELS) != 0)
        return false;
    // The light moves five table entries a frame and wraps at 512: frame 102 uses entry 510, frame
    // 103 entry 3.
    int i = (5 * br.frames) % 512;
    bump(br.next.data(), br.lit.data(), trajx[i], trajy[i]);
    if (memcmp(br.lit.data(), temp_ind, SCREEN_PIXELS) != 0)
        return false;
    for (int p = 0; p < SCREEN_PIXELS; p++)
        if (seen[p] != (pal_ind[temp_ind[p]] & RGB_MASK))
            return false;
    return true;
}

// Relies on next still being the candidate that matched. That holds because course_observe stops
// testing at the first match and accepts straight after it.
void bump_accept()
{
    br.map = br.next;
    br.frames++;
}

// --- star field ----------------------------------------------------------------

enum star_kind { SWING, FLIGHT, FAR };

struct star_replica {
    double mat[4][4], next[4][4];
    unsigned char sens = 0, next_sens = 0;
    BITMAP *last_buffer = nullptr;  // buffer as the previous frame left it
} sr;

bool star_frame(star_kind kind, int n)
{
    // The stars are drawn over what the previous frame left in buffer, so without that copy no
    // frame can be predicted.
    if (!sr.last_buffer)
        return false;
    if (kind == SWING && n == 0) {
        matrix_ident(sr.next);
        sr.next[2][3] = 8.0;
        matrix_rot_x(sr.next, 10);
        matrix_rot_y(sr.next, 70);
        matrix_rot_z(sr.next, 20);
        sr.next_sens = 0;
    } else {
        memcpy(sr.next, sr.mat, sizeof sr.mat);
        sr.next_sens = sr.sens;
    }
    // A reference into the matrix: changing it moves the star field itself.
    double &distance = sr.next[2][3];
    if (kind == SWING) {
        // The direction changes only after a limit has been passed. From 8.0 the distance grows by
        // 0.2 a frame until it is above 12, then shrinks until it is below 6.
        if (distance > 12.0)
            sr.next_sens = 1;
        if (distance < 6.0)
            sr.next_sens = 0;
        distance += sr.next_sens == 0 ? 0.2 : -0.2;
    } else if (kind == FLIGHT) {
        // The limit is tested before the step. A flight from 8.0 therefore lasts 34 frames, the
        // last going from 24.5 to 25.0; after that only FAR can match.
        if (!(distance < 25.0))
            return false;
        distance += 0.5;
    } else if (distance < 25.0) {
        return false;
    }
    matrix_rot_y(sr.next, 1);
    BITMAP *e = work(0);
    blit(sr.last_buffer, e, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    do_star_field(dots, sr.next, e);
    // The blur must come after the stars and before the border, which would otherwise be smeared
    // too.
    blur(e);
    masked_blit(bord[0], e, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    return same_as(e);
}

void star_accept()
{
    memcpy(sr.mat, sr.next, sizeof sr.mat);
    sr.sens = sr.next_sens;
}

// --- plasma credits ------------------------------------------------------------

enum credit_kind { NO_CREDIT, CREDITS, LAST_CREDIT };

// Counts matched frames over all the credit sections, so the greetings scroll on without a jump
// when the heading changes.
int plasma_frames = 0;
std::vector<uint32_t> expected(SCREEN_PIXELS);

// Lays the non-mask pixels of pic (its top-left w x h) at (x0, y0) into
// `expected`, or, with `check`, tests them against the screen instead.
// Columns from `right_limit` on are left out of the check.
bool lay(const BITMAP *pic, int w, int h, int x0, int y0, bool check, int right_limit = SCREEN_W)
{
    // Clips on the right and at the bottom only, so x0 and y0 must not be negative. In check mode
    // `expected` is left untouched, and a picture with no pixel to test passes.
    w = std::min(w, pic->w);
    h = std::min(h, pic->h);
    for (int y = 0; y < h && y0 + y < SCREEN_H; y++)
        for (int x = 0; x < w && x0 + x < SCREEN_W; x++) {
            uint32_t p = word(pic, x, y);
            if (p == MASK)
                continue;
            int q = (y0 + y) * SCREEN_W + x0 + x;
            if (!check)
                expected[q] = p & RGB_MASK;
            else if (x0 + x < right_limit && seen[q] != (p & RGB_MASK))
                return false;
        }
    return true;
}

bool plasma_frame(int f, int o, credit_kind credit)
{
    for (int p = 0; p < SCREEN_PIXELS; p++)
        expected[p] = pal_ind[bump_map[p]] & RGB_MASK;
    // The strip moves 3 pixels to the left a frame: after 100 frames xg is -300 and screen column
    // 0 shows strip column 300. Past the strip's end the plasma stays in `expected`.
    int xg = -3 * plasma_frames;
    int strip_w = std::min(greets->w, 5000), strip_h = std::min(greets->h, 40);
    for (int y = 0; y < strip_h; y++)
        for (int x = std::max(xg, 0); x < std::min(xg + strip_w, SCREEN_W); x++)
            expected[(160 + y) * SCREEN_W + x] = at(greets, x - xg, y);

    // The credit picture may cover the heading's right end, from column 160 on.
    bool heading_found = false;
    // The heading is shaken by 0 to 3 pixels each way, so each of the 16 places is tried. Columns
    // from 160 on are skipped here but are still covered by the full comparison at the end.
    for (int dy = 0; dy < 4 && !heading_found; dy++)
        for (int dx = 0; dx < 4 && !heading_found; dx++)
            if (lay(fonct[f], 150, 100, o + dx, o + dy, true, 160)) {
                lay(fonct[f], 150, 100, o + dx, o + dy, false);
                heading_found = true;
            }
    if (!heading_found)
        return false;

    detail = -1;
    if (credit != NO_CREDIT) {
        // The first credit that fits at one of its 48 jitter places ends all three loops, as
        // detail is then no longer negative. It is laid after the heading because it covers it.
        for (int c = credit == LAST_CREDIT ? 9 : 0; c < 10 && detail < 0; c++)
            for (int dy = 0; dy < 8 && detail < 0; dy++)
                for (int dx = 0; dx < 6 && detail < 0; dx++)
                    if (lay(credi[c], SCREEN_W, SCREEN_H, 160 + dx, 80 + dy, true)) {
                        lay(credi[c], SCREEN_W, SCREEN_H, 160 + dx, 80 + dy, false);
                        detail = c;
                    }
        if (detail < 0)
            return false;
    }
    // Finding the parts is not enough: this also rejects anything extra, such as a credit in a
    // section that should have none.
    return same_as(expected);
}

// --- closing -------------------------------------------------------------------

bool closing_frame()
{
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            uint32_t e = word(buf3d, x, y);
            if (e == MASK)
                e = word(bord[1], x, y) == MASK ? word(oxa, x, y) : word(bord[1], x, y);
            if (seen[y * SCREEN_W + x] != (e & RGB_MASK))
                return false;
        }
    return true;
}

void nothing() {}

}  // namespace

// The pointer stays good because the vector keeps its size, but the pixels change with the next
// shown frame.
const uint32_t *observed_pixels() { return seen.data(); }

course show_course()
{
    // Wraps a test that does not depend on the frame number, so it fits the same slot as those
    // that do.
    auto still = [](std::function<bool()> t) { return [t](int) { return t(); }; };
    auto s = [](int p, int r) { return std::optional<song_state>(song_state{p, r}); };
    std::optional<song_state> none;
    course c;
    // The order matters, since the search only goes forward. A section without a song cue follows
    // from the one before it.
    c.sections = {
        {sec::title, s(0, 0), still([] { return title_with_shots(0); }), nothing},
        {sec::first_flash, s(1, 0), still(all_white), nothing},
        {sec::first_shot, none, still([] { return title_with_shots(1); }), nothing},
        {sec::second_flash, s(1, 8), still(all_white), nothing},
        {sec::second_shot, none, still([] { return title_with_shots(2); }), nothing},
        {sec::earth, s(3, 0), still(earth_frame), nothing},
        {sec::pix2, s(8, 1), still([] { return same_as(::pix2); }), nothing},
        {sec::flash, s(11, 1), still(all_white), nothing},
        {sec::ripple, none, ripple_frame, nothing},
        {sec::bullet, s(15, 1), still([] { return same_as(pix_bullet1); }), keep_spiral_source},
        {sec::winding, s(17, 1), [](int n) { return n < WINDING_FRAMES && spiral_frame(float(n), float(2 * n), true); },
         keep_spiral_source},
        {sec::fixed_winding, none, [](int n) { return spiral_frame(8.0f, 20.0f, n < 3); }, keep_spiral_source},
        {sec::streaks, s(21, 1), still(streak_frame), nothing},
        {sec::murder0, s(29, 1), still([] { return same_as(murder0_original); }), nothing},
        {sec::transition, s(29, 33),
         [](int n) { return n < TRANSITION_FRAMES && same_as(murder[0]) && seen != last_seen; }, nothing},
        {sec::torn, none, still([] { return same_as(murder[0]); }), nothing},
        {sec::murder1, s(36, 53), still([] { return same_as(murder[1]); }), nothing},
        {sec::stretch, s(37, 1), stretch_frame, nothing},
        {sec::waves, s(50, 1), [](int n) { return bump_frame(WAVES, n); }, bump_accept},
        {sec::falling, s(52, 1), [](int n) { return bump_frame(FALLING, n); }, bump_accept},
        {sec::help_grows, s(54, 33), [](int n) { return bump_frame(HELP_GROWS, n); }, bump_accept},
        {sec::help_flat, s(57, 1), [](int n) { return bump_frame(HELP_FLAT, n); }, bump_accept},
        {sec::head_grows, s(61, 1), [](int n) { return bump_frame(HEAD_GROWS, n); }, bump_accept},
        {sec::head_flat, s(70, 1), [](int n) { return bump_frame(HEAD_FLAT, n); }, bump_accept},
        {sec::swing, s(72, 1), [](int n) { return star_frame(SWING, n); }, star_accept},
        {sec::flight, s(75, 1), [](int n) { return star_frame(FLIGHT, n); }, star_accept},
        {sec::far_stars, none, [](int n) { return star_frame(FAR, n); }, star_accept},
        {sec::code, s(86, 1), still([] { return plasma_frame(0, 6, NO_CREDIT); }), [] { plasma_frames++; }},
        {sec::code_credits, s(87, 1), still([] { return plasma_frame(0, 6, CREDITS); }), [] { plasma_frames++; }},
        {sec::gfx, s(91, 1), still([] { return plasma_frame(1, 10, NO_CREDIT); }), [] { plasma_frames++; }},
        {sec::gfx_credits, s(92, 1), still([] { return plasma_frame(1, 10, CREDITS); }), [] { plasma_frames++; }},
        {sec::music, s(97, 1), still([] { return plasma_frame(2, 10, NO_CREDIT); }), [] { plasma_frames++; }},
        {sec::music_credit, s(98, 1), still([] { return plasma_frame(2, 10, LAST_CREDIT); }), [] { plasma_frames++; }},
        {sec::closing, s(101, 1), still(closing_frame), nothing},
    };
    return c;
}

// Call it once per clock step, while the scene's bitmaps still hold what they held when the frame
// was drawn.
void course_observe(course &c, const BITMAP *screen, const clock_step &step)
{
    if (!step.shown)
        return;
    bitmap_to_rgb32(screen, seen.data());
    keep_originals();
    detail = -1;

    int found = -1, n = 0;
    int count = static_cast<int>(c.sections.size());
    // c.n is the number the next frame would have in the current section. Staying is tried first,
    // so a picture that fits two sections counts for the current one.
    if (c.current >= 0 && c.sections[c.current].matches(c.n)) {
        found = c.current;
        n = c.n;
    } else {
        for (int s = c.current + 1; s < count && found < 0; s++)
            if (c.sections[s].matches(0))
                found = s;
        // A section whose first frame looks like one more frame of the section
        // before it shows itself by its second frame: that first frame is its own.
        if (found < 0 && c.current >= 0 && c.current + 1 < count && !c.frames.empty() &&
            c.frames.back().section == c.current && c.sections[c.current + 1].matches(1)) {
            // If section 4 took the last frame and section 5 matches at n = 1, that last frame is
            // relabelled as frame 0 of section 5 and this one becomes frame 1.
            found = c.current + 1;
            n = 1;
            c.frames.back().section = found;
            c.frames.back().n = 0;
        }
    }
    // An unmatched frame is recorded with section -1 and moves nothing on, so the next one is
    // tried against the same expected frame number.
    if (found >= 0) {
        c.current = found;
        c.n = n + 1;
        c.sections[found].accept();
    }
    c.frames.push_back({step, found, n, detail});

    last_seen = seen;
    // The copy starts well before the star field, so that its first frame already has a previous
    // buffer to build on. It is taken after matching, as the tests need the older one.
    if (c.current >= section_index(c, sec::waves)) {
        if (!sr.last_buffer)
            sr.last_buffer = create_bitmap(SCREEN_W, SCREEN_H);
        blit(buffer, sr.last_buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
}

int section_index(const course &c, const std::string &name)
{
    for (size_t s = 0; s < c.sections.size(); s++)
        if (c.sections[s].name == name)
            return static_cast<int>(s);
    return -1;
}

// Frames without a section are left out. A start recognised only by its second frame is included,
// because its first was renumbered to 0.
std::vector<shown_frame> section_starts(const course &c)
{
    std::vector<shown_frame> starts;
    for (const shown_frame &f : c.frames)
        if (f.section >= 0 && f.n == 0)
            starts.push_back(f);
    return starts;
}
