// The synthesis behind the instruments: our own sine and exponential, loops
// that join without a click, and tones that sound at the pitch of their note.
#include "score.h"
#include "synth.h"
#include "synth_instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct maths_case {
    const char *name;
    double value, expected;
};

const maths_case MATHS_CASES[] = {
    {"sin of no turn", synth_sin(0), 0},
    {"sin of a twelfth turn", synth_sin(1.0 / 12), 0.5},
    {"sin of a quarter turn", synth_sin(0.25), 1},
    {"sin of three eighths", synth_sin(0.375), 0.70710678118654752},
    {"sin of five sixths", synth_sin(5.0 / 6), -0.86602540378443865},
    {"sin of a negative turn", synth_sin(-0.25), -1},
    {"sin of many turns", synth_sin(1000.25), 1},
    {"exp of 1", synth_exp(1), 2.71828182845904524},
    {"exp of -7.5", synth_exp(-7.5), 5.5308437014783358e-4},
    {"an octave", synth_semitones(12), 2},
    {"a fifth", synth_semitones(7), 1.49830707687668149},
    {"C-4", synth_note_hz(4), 261.625565300598635},
};

TEST(SynthMaths, MatchesKnownValues)
{
    for (const maths_case &c : MATHS_CASES)
        EXPECT_NEAR(c.expected, c.value, 1e-12 * std::max(1.0, std::abs(c.expected))) << c.name;
}

int largest_step(const std::vector<int16_t> &pcm, size_t from, size_t to)
{
    int step = 0;
    for (size_t n = from + 1; n < to; ++n)
        step = std::max(step, std::abs(pcm[n] - pcm[n - 1]));
    return step;
}

// Leaving the loop's last sample for its first is no larger a step than the
// loop takes anywhere inside.
TEST(SynthInstruments, LoopsJoinWithoutAClick)
{
    for (const xm_instrument &i : music_instruments()) {
        if (!i.loop)
            continue;
        const size_t start = i.loop_start, end = i.loop_start + i.loop_length;
        const int join = std::abs(i.sample[start] - i.sample[end - 1]);
        EXPECT_LE(join, largest_step(i.sample, start, end)) << i.name;
    }
}

TEST(SynthInstruments, EveryInstrumentSoundsAtFullScale)
{
    for (const xm_instrument &i : music_instruments()) {
        ASSERT_FALSE(i.sample.empty()) << i.name;
        int peak = 0;
        for (int16_t s : i.sample)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_EQ(30000, peak) << i.name;
    }
}

// The sub bass is nearly a sine: count its cycles in the loop and play it at
// C-2 the way an XM player does, with relative note and finetune.
TEST(SynthInstruments, ToneSoundsAtThePitchOfItsNote)
{
    constexpr int XM_C2 = 25, XM_C4 = 49;
    constexpr double XM_C4_RATE = 8363;
    synth_sound sub = synth_sub_bass();
    int cycles = 0;
    for (uint32_t n = sub.loop_start + 1; n < sub.loop_start + sub.loop_length; ++n)
        cycles += sub.pcm[n - 1] < 0 && sub.pcm[n] >= 0;
    const double rate = XM_C4_RATE * synth_semitones(XM_C2 - XM_C4 + sub.relative_note + sub.finetune / 128.0);
    const double hz = cycles * rate / sub.loop_length;
    const double cents = (hz / synth_note_hz(2) - 1) * 1731.234;  // 1200 / ln 2, near unison
    EXPECT_NEAR(0, cents, 1.0);
}

}  // namespace
