/*
 * Computes sine and exponential from short series and derives semitone ratios and filter
 * coefficients from them, next to a noise source and a conversion to 16-bit samples. A filter's
 * set chooses its coefficients and leaves the signal state alone, so it may be called again
 * between steps.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LN2 = 0.69314718055994530942;

// Taylor series of sin on [-pi/4, pi/4] and of cos for the other octants.
double sin_series(double x)
{
    double x2 = x * x, term = x, sum = x;
    for (int k = 1; k <= 8; ++k) {
        term *= -x2 / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

double cos_series(double x)
{
    double x2 = x * x, term = 1, sum = 1;
    for (int k = 1; k <= 8; ++k) {
        term *= -x2 / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

}  // namespace

double synth_sin(double turns)
{
    double t = turns - std::floor(turns);  // [0, 1)
    double octant = std::floor(t * 8);
    int o = static_cast<int>(octant);
    // For 0.3 turns the octant is 2, the nearest quarter turn is 1 and r is 0.05 turns (0.314
    // radians), so the result is cos(0.314), about 0.951.
    double r = (t - (o + 1) / 2 * 0.25) * 2 * SYNTH_PI;  // offset from the nearest quarter turn
    switch (o) {
    case 0:
        return sin_series(r);
    case 1:
    case 2:
        return cos_series(r);
    case 3:
    case 4:
        return -sin_series(r);
    case 5:
    case 6:
        return -cos_series(r);
    default:
        return sin_series(r);
    }
}

double synth_exp(double x)
{
    // Splits x into k * ln 2 + r with r at most half of ln 2 from zero, where few terms suffice: x
    // = 1 gives k = 1, r = 0.307, and the sum 1.359 doubles to 2.718.
    double k = std::floor(x / LN2 + 0.5);
    double r = x - k * LN2, term = 1, sum = 1;
    for (int n = 1; n <= 14; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double synth_semitones(double n) { return synth_exp(n * LN2 / 12); }

double synth_note_hz(int octave) { return 261.6255653005986 * std::ldexp(1.0, octave - 4); }

double synth_noise::next()
{
    // The state must not be zero, since these shifts would then keep it at zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}

void synth_lowpass::set(double cutoff_hz) { a = 1 - synth_exp(-2 * SYNTH_PI * cutoff_hz / SYNTH_RATE); }

// The filter stays stable while f * f + 2 * f * damping < 4; f is kept inside
// that bound with a margin.
void synth_svf::set(double cutoff_hz, double q)
{
    damping = 1 / q;
    const double stable = std::sqrt(damping * damping + 4) - damping;
    f = std::min(2 * synth_sin(std::min(cutoff_hz, SYNTH_RATE / 6.0) / (2.0 * SYNTH_RATE)), 0.9 * stable);
}

void synth_svf::step(double x)
{
    // The order matters: low uses the band of the previous step, and high needs the new low.
    low += f * band;
    high = x - low - damping * band;
    band += f * high;
}

std::vector<int16_t> synth_to_pcm(const std::vector<double> &signal, double peak)
{
    double loudest = 0;
    for (double s : signal)
        loudest = std::max(loudest, std::fabs(s));
    // Silence gets scale 0 instead of a division by zero. The peak must stay within 32767 to fit
    // the result.
    double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> pcm;
    pcm.reserve(signal.size());
    for (double s : signal)
        pcm.push_back(static_cast<int16_t>(std::floor(s * scale + 0.5)));
    return pcm;
}

int synth_samples(double seconds) { return static_cast<int>(seconds * SYNTH_RATE + 0.5); }
