// Sound synthesis for the module's instruments: the maths is plain double
// arithmetic with our own sine and exponential, so every machine computes the
// same samples bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int SYNTH_RATE = 16726;  // every sample's rate: XM's C-4 rate, an octave up
constexpr double SYNTH_PI = 3.14159265358979323846;

double synth_sin(double turns);  // sine of a phase given in turns
double synth_exp(double x);
double synth_semitones(double n);  // frequency ratio of n semitones
double synth_note_hz(int octave);  // frequency of C in the given octave (C-4 = 261.63 Hz)

// Deterministic white noise in [-1, 1).
struct synth_noise {
    uint32_t state = 0x2545F491;
    double next();
};

// One-pole low-pass filter.
struct synth_lowpass {
    double y = 0, a = 1;
    void set(double cutoff_hz);
    double step(double x) { return y += a * (x - y); }
};

// Chamberlin state-variable filter: band-pass, low-pass and high-pass at once.
struct synth_svf {
    double low = 0, band = 0, high = 0, f = 0, damping = 1;
    void set(double cutoff_hz, double q);
    void step(double x);
};

// Scales the signal to the given peak and rounds it to 16 bits.
std::vector<int16_t> synth_to_pcm(const std::vector<double> &signal, double peak = 30000);

int synth_samples(double seconds);
