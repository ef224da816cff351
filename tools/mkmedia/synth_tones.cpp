// Tones built from sine partials. A looped tone has an attack followed by a
// loop in which every partial makes a whole number of turns, so the loop joins
// without a click; its fundamental is rounded to that grid and the finetune
// takes up the difference.
#include "synth.h"
#include "synth_instruments.h"

#include <cmath>
#include <functional>

namespace {

constexpr double NYQUIST_MARGIN = 0.2;  // partials stay below a fifth of the rate, so a
                                        // tone played an octave up still does not fold

// One oscillator of a tone: its pitch in semitones above the tone's root and its gain.
struct voice {
    double semitones, gain;
};

// Relative note that makes the score's note C-<octave> play the sample at SYNTH_RATE.
int relative_note_for(int octave) { return 12 - 12 * (octave - 4); }

// Gain of partial k (frequency hz) at time t seconds into the note.
using spectrum = std::function<double(int k, double hz, double t)>;

synth_sound looped_tone(int octave, double attack_seconds, double loop_seconds, const std::vector<voice> &voices,
                        const spectrum &gain)
{
    const int loop = synth_samples(loop_seconds), attack = synth_samples(attack_seconds);
    const double root = synth_note_hz(octave);
    const long root_turns = std::lround(root * loop / SYNTH_RATE);
    const double rounded = static_cast<double>(root_turns) * SYNTH_RATE / loop;
    std::vector<double> table(loop);
    for (int i = 0; i < loop; ++i)
        table[i] = synth_sin(static_cast<double>(i) / loop);

    std::vector<double> out(attack + loop, 0.0);
    for (const voice &v : voices) {
        const long turns = std::lround(rounded * synth_semitones(v.semitones) * loop / SYNTH_RATE);
        for (long k = 1; k * turns < NYQUIST_MARGIN * loop; ++k) {
            const double hz = static_cast<double>(k * turns) * SYNTH_RATE / loop;
            const double steady = gain(static_cast<int>(k), hz, attack_seconds) * v.gain;
            for (int n = 0; n < attack + loop; ++n) {
                const double a =
                    n < attack ? gain(static_cast<int>(k), hz, static_cast<double>(n) / SYNTH_RATE) * v.gain : steady;
                out[n] += a * table[(static_cast<long long>(n) * k * turns) % loop];
            }
        }
    }
    synth_sound s;
    s.pcm = synth_to_pcm(out);
    s.loop = true;
    s.loop_start = static_cast<uint32_t>(attack);
    s.loop_length = static_cast<uint32_t>(loop);
    s.relative_note = relative_note_for(octave);
    const double ratio = root / rounded;  // close to 1: ln(ratio) ~ x - x^2 / 2
    const double x = ratio - 1;
    s.finetune = static_cast<int>(std::lround((x - x * x / 2) / 0.69314718055994530942 * 12 * 128));
    return s;
}

// A tone of given length whose partials may each decay at their own rate.
synth_sound one_shot_tone(int octave, double seconds, const std::vector<voice> &voices, const spectrum &gain)
{
    std::vector<double> out(synth_samples(seconds), 0.0);
    const double root = synth_note_hz(octave);
    for (const voice &v : voices) {
        const double hz1 = root * synth_semitones(v.semitones);
        for (int k = 1; k * hz1 < NYQUIST_MARGIN * SYNTH_RATE; ++k) {
            for (size_t n = 0; n < out.size(); ++n) {
                const double t = static_cast<double>(n) / SYNTH_RATE;
                out[n] += v.gain * gain(k, k * hz1, t) * synth_sin(k * hz1 * t);
            }
        }
    }
    synth_sound s;
    s.pcm = synth_to_pcm(out);
    s.relative_note = relative_note_for(octave);
    return s;
}

// Gain of a partial through a low-pass of the given cutoff and steepness.
double lowpass(double hz, double cutoff, int order)
{
    double r = hz / cutoff, p = 1;
    for (int i = 0; i < order; ++i)
        p *= r;
    return 1 / std::sqrt(1 + p * p);
}

double saw(int k) { return 1.0 / k; }
double square(int k) { return k % 2 ? 1.0 / k : 0.0; }

std::vector<voice> chord(bool minor, const std::vector<double> &detune)
{
    std::vector<voice> voices;
    for (double interval : {0.0, minor ? 3.0 : 4.0, 7.0, 12.0})
        for (double d : detune)
            voices.push_back({interval + d, interval == 12.0 ? 0.6 : 1.0});
    return voices;
}

}  // namespace

// Saw and square together, bright at the attack and settling warm.
synth_sound synth_bass()
{
    return looped_tone(2, 0.25, 2.0, {{0, 1}, {0.08, 0.5}}, [](int k, double hz, double t) {
        double cutoff = 350 + 2200 * synth_exp(-t / 0.06);
        return (0.7 * saw(k) + 0.5 * square(k)) * lowpass(hz, cutoff, 2);
    });
}

synth_sound synth_sub_bass()
{
    return looped_tone(2, 0.02, 2.0, {{0, 1}}, [](int k, double, double) {
        return k == 1 ? 1.0 : k == 2 ? 0.25 : k == 3 ? 0.08 : 0.0;
    });
}

// Detuned saws through a soft low-pass: the held chords.
synth_sound synth_pad(bool minor)
{
    return looped_tone(3, 0.05, 1.0, chord(minor, {-0.1, 0, 0.11}),
                       [](int k, double hz, double) { return saw(k) * lowpass(hz, 1400, 2); });
}

// Pure partials, octaves and fifths: a glassy, still chord.
synth_sound synth_glass(bool minor)
{
    return looped_tone(3, 0.05, 1.0, chord(minor, {0, 0.06}), [](int k, double, double) {
        return k == 1 ? 1.0 : k == 2 ? 0.45 : k == 4 ? 0.25 : k == 6 ? 0.1 : 0.0;
    });
}

// Two detuned saws and a square an octave down: the singing lead.
synth_sound synth_lead()
{
    return looped_tone(5, 0.1, 1.0, {{0, 1}, {0.12, 0.8}, {-12, 0.6}}, [](int k, double hz, double t) {
        double cutoff = 2200 + 1800 * synth_exp(-t / 0.05);
        return (k == 1 ? 1.3 : 1.0) * saw(k) * lowpass(hz, cutoff, 2);
    });
}

synth_sound synth_stab(bool minor)
{
    return one_shot_tone(4, 0.7, chord(minor, {-0.07, 0.07}), [](int k, double hz, double t) {
        double cutoff = 700 + 3500 * synth_exp(-t / 0.08);
        return saw(k) * lowpass(hz, cutoff, 2) * synth_exp(-t / 0.22);
    });
}

// Harmonic partials that ring and fade, the upper ones first, with a touch of
// the seventh partial for shine.
synth_sound synth_bell()
{
    return one_shot_tone(5, 2.2, {{0, 1}}, [](int k, double, double t) {
        double level = k == 1 ? 1.0 : k == 2 ? 0.5 : k == 3 ? 0.3 : k == 4 ? 0.2 : k == 7 ? 0.15 : 0.0;
        return level * synth_exp(-t * (1.2 + 1.6 * k));
    });
}

// A plucked string: a saw whose upper partials die away quickly.
synth_sound synth_pluck()
{
    return one_shot_tone(5, 0.8, {{0, 1}},
                         [](int k, double, double t) { return saw(k) * synth_exp(-t * (3 + 4.0 * k)); });
}
