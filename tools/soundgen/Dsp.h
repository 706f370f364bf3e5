#pragma once
// Signal-processing building blocks of the sound generator. Everything here is written
// out by hand (own sine, exp, noise) so that a clip comes out bit-identical on every run
// and every machine, whatever the C library's maths does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace darts::soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// sin(2π·cycles) and cos(2π·cycles), accurate to about 1e-9. Inline: it is the
// innermost call of nearly every instrument.
inline double Sin2Pi(double cycles) {
    // Branch-free: round to the nearest whole cycle with the 2^52 trick, then fold the
    // remaining half wave onto a quarter so the odd series below converges fast.
    constexpr double kRound = 6755399441055744.0;
    const double q = cycles - ((cycles + kRound) - kRound);
    const double a = q < 0.0 ? -q : q;
    const double b = 0.5 - a;
    const double x = (a < b ? a : b) * (2.0 * kPi);
    const double x2 = x * x;
    const double s =
        x * (1.0 + x2 * (-1.0 / 6.0 +
                         x2 * (1.0 / 120.0 +
                               x2 * (-1.0 / 5040.0 +
                                     x2 * (1.0 / 362880.0 + x2 * (-1.0 / 39916800.0 +
                                                                  x2 * (1.0 / 6227020800.0)))))));
    return std::copysign(s, q);
}
inline double Cos2Pi(double cycles) {
    return Sin2Pi(cycles + 0.25);
}
double Exp(double x);
double Exp2(double x);
double Tanh(double x);
// Equal-tempered pitch, A4 = MIDI 69 = 440 Hz.
double MidiToHz(double note);
// Gain for a level in decibels.
double DbToGain(double db);
// Exponential decay with time constant tau seconds.
inline double Decay(double t, double tau) {
    return Exp(-t / tau);
}
double Clamp(double x, double lo, double hi);
// 0 → 0, 1 → 1 with zero slope at both ends; for attacks and fades without corners.
double SmoothStep(double x);

// Sines of the first `count` harmonics of one phase, out[k] = sin(2π(k+1)·cycles), by the
// Chebyshev recurrence: a single sine and cosine per sample however many harmonics.
inline void Harmonics(double cycles, int count, double* out) {
    const double s = Sin2Pi(cycles);
    const double c2 = 2.0 * Cos2Pi(cycles);
    out[0] = s;
    if (count > 1) out[1] = c2 * s;
    for (int k = 2; k < count; ++k) out[k] = c2 * out[k - 1] - out[k - 2];
}

// A sine of fixed frequency stepped by rotation: far cheaper than Sin2Pi per sample and
// accurate enough over a few seconds of note.
class Rotor {
public:
    Rotor(double hz, double phaseCycles);
    // Current value, then steps one sample on.
    double Next() {
        const double out = s;
        const double ns = s * cs + c * sn;
        c = c * cs - s * sn;
        s = ns;
        return out;
    }

private:
    double s, c, sn, cs;
};

// Small fixed-seed generator (splitmix64); the only source of randomness in every clip.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [-1, 1).
    double Bipolar();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);

private:
    uint64_t state;
};

// Zero-delay-feedback state-variable filter; the cutoff may be changed every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Svf() = default;
    Svf(double hz, double q);
    void SetCutoff(double hz, double q);
    Out Process(double x);
    double Low(double x) { return Process(x).low; }
    double Band(double x) { return Process(x).band; }
    double High(double x) { return Process(x).high; }

private:
    double a1 = 0, a2 = 0, a3 = 0, k = 1;
    double ic1 = 0, ic2 = 0;
};

// One-pole low-pass, for smoothing and gentle darkening.
class OnePole {
public:
    OnePole() = default;
    explicit OnePole(double hz);
    void SetCutoff(double hz);
    double Process(double x);

private:
    double a = 1, y = 0;
};

// Direct-form biquad with cookbook designs; used for the loudness weighting.
class Biquad {
public:
    static Biquad HighShelf(double hz, double q, double gainDb);
    static Biquad HighPass(double hz, double q);
    double Process(double x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A soft stereo room (comb and all-pass network). Seamless loops run it twice over
// the loop so that the tail of the end already rings at the start.
class Reverb {
public:
    Reverb(double roomSize, double damping);
    void Process(double inL, double inR, double& outL, double& outR);

private:
    struct Comb {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buf;
        size_t pos = 0;
    };
    double feedback;
    double damp;
    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> allPassL, allPassR;
};

// Attack-decay-sustain-release level at time t for a note held `hold` seconds; linear
// segments, the release falls to exactly zero.
double Adsr(double t, double hold, double attack, double decay, double sustain, double release);

}  // namespace darts::soundgen
