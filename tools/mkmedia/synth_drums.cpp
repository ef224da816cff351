// Drums and effects: pitched sines falling in pitch, filtered noise, decays.
#include "synth.h"
#include "synth_instruments.h"

namespace {

constexpr int DRUM_RELATIVE_NOTE = 12;  // C-4 plays at SYNTH_RATE

synth_sound drum(const std::vector<double> &signal, double peak = 30000)
{
    synth_sound s;
    s.pcm = synth_to_pcm(signal, peak);
    s.relative_note = DRUM_RELATIVE_NOTE;
    return s;
}

double decay(double t, double seconds) { return synth_exp(-t / seconds); }

// A sine whose pitch falls exponentially from start_hz towards end_hz.
std::vector<double> falling_sine(double seconds, double start_hz, double end_hz, double fall, double length)
{
    std::vector<double> out(synth_samples(seconds));
    double phase = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        double hz = end_hz + (start_hz - end_hz) * decay(t, fall);
        phase += hz / SYNTH_RATE;
        out[n] = synth_sin(phase) * decay(t, length);
    }
    return out;
}

}  // namespace

synth_sound synth_kick()
{
    std::vector<double> out = falling_sine(0.5, 170, 44, 0.03, 0.16);
    synth_noise noise;
    synth_lowpass click;
    click.set(3000);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        out[n] += 0.35 * click.step(noise.next()) * decay(t, 0.004);
        if (out[n] > 0.8)
            out[n] = 0.8 + (out[n] - 0.8) * 0.3;  // a little punch from saturation
        if (out[n] < -0.8)
            out[n] = -0.8 + (out[n] + 0.8) * 0.3;
    }
    return drum(out);
}

synth_sound synth_snare()
{
    std::vector<double> out = falling_sine(0.35, 260, 185, 0.02, 0.06);
    synth_noise noise;
    synth_svf band;
    band.set(3500, 0.7);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        band.step(noise.next());
        out[n] = 0.55 * out[n] + (0.7 * band.band + 0.3 * band.high) * decay(t, 0.075);
    }
    return drum(out);
}

// Three quick bursts, then the tail: hands that do not meet quite together.
synth_sound synth_clap()
{
    std::vector<double> out(synth_samples(0.3));
    synth_noise noise;
    synth_svf band;
    band.set(1300, 1.8);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        double env = t < 0.024 ? decay(t - 0.008 * static_cast<int>(t / 0.008), 0.003) : decay(t - 0.024, 0.06);
        band.step(noise.next());
        out[n] = band.band * env;
    }
    return drum(out);
}

synth_sound synth_hat(double seconds)
{
    std::vector<double> out(synth_samples(seconds * 5));
    synth_noise noise;
    synth_svf high;
    high.set(2600, 0.8);
    double previous = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        double x = noise.next();
        high.step(x - previous);
        previous = x;
        out[n] = high.high * decay(t, seconds);
    }
    return drum(out);
}

// Noise with a metallic ring of inharmonic square waves, and a long decay.
synth_sound synth_crash()
{
    std::vector<double> out(synth_samples(2.2));
    synth_noise noise;
    synth_svf high;
    high.set(3000, 0.6);
    const double ring_hz[] = {421, 587, 733, 1051, 1367};
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        double ring = 0;
        for (double hz : ring_hz)
            ring += synth_sin(hz * t) > 0 ? 0.06 : -0.06;
        high.step(noise.next() + ring);
        out[n] = high.high * (0.3 * decay(t, 0.05) + 0.7 * decay(t, 0.6));
    }
    return drum(out);
}

synth_sound synth_tom() { return drum(falling_sine(0.6, 190, 120, 0.05, 0.18)); }

// The title's shot: a low thump under a burst of dark noise that rolls away.
synth_sound synth_boom()
{
    std::vector<double> out = falling_sine(2.0, 120, 28, 0.12, 0.5);
    synth_noise noise;
    synth_lowpass dark;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SYNTH_RATE;
        dark.set(200 + 4000 * decay(t, 0.08));
        out[n] = 0.8 * out[n] + 1.4 * dark.step(noise.next()) * (0.6 * decay(t, 0.03) + 0.4 * decay(t, 0.7));
    }
    return drum(out);
}

// Noise swelling over two bars while its band climbs: leads into a new section.
synth_sound synth_riser()
{
    std::vector<double> out(synth_samples(3.9));
    synth_noise noise;
    synth_svf band;
    const double seconds = static_cast<double>(out.size()) / SYNTH_RATE;
    for (size_t n = 0; n < out.size(); ++n) {
        double x = static_cast<double>(n) / SYNTH_RATE / seconds;
        band.set(300 * synth_exp(3.2 * x), 2.5);
        band.step(noise.next());
        double fade = x > 0.97 ? (1 - x) / 0.03 : 1;
        out[n] = band.band * x * x * fade;
    }
    return drum(out);
}
