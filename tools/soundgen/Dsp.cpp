/*
 * Supplies the arithmetic and the per-sample processors that clips are built from. The maths rests
 * on Exp: Exp2, Tanh, DbToGain and MidiToHz all end up in it. The filters and Reverb keep their
 * history in members, so one object serves one stream of samples fed in order, while Rng carries a
 * single counter and repeats its sequence for a given seed. SetCutoff changes coefficients and
 * leaves the history alone, so a filter can be swept while it sounds.
 */
#include "tools/soundgen/Dsp.h"

#include <bit>
#include <cmath>

namespace darts::soundgen {

Rotor::Rotor(double hz, double phaseCycles)
    : s(Sin2Pi(phaseCycles)),
      c(Cos2Pi(phaseCycles)),
      sn(Sin2Pi(hz / kSampleRate)),
      cs(Cos2Pi(hz / kSampleRate)) {}

// Writes x as k·ln 2 + r with r within about ±0.35, sums the Taylor series of e^r and scales by
// 2^k. For x = 1, k is 1, r is 0.3069 and the sum 1.3591, which doubles to 2.7183. Below -700 the
// result is zero; above 700 it stays at e^700 instead of overflowing.
double Exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    constexpr double kLog2e = 1.4426950408889634;
    constexpr double kLn2Hi = 6.93147180369123816490e-01;
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    const double k = std::floor(x * kLog2e + 0.5);
    // ln 2 is split in two so that k * kLn2Hi is exact and the remainder keeps its low bits.
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double sum = 1.0;
    double term = 1.0;
    for (int i = 1; i <= 13; ++i) {
        term *= r / i;
        sum += term;
    }
    // Scale by 2^k through the exponent bits; exact, and no library call.
    const int e = static_cast<int>(k);
    if (e < -1020) return std::ldexp(sum, e);
    return sum * std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52);
}

double Exp2(double x) {
    return Exp(x * 0.69314718055994530942);
}

double Tanh(double x) {
    // At 20 the true value already rounds to 1 in a double, so nothing is lost by stopping here.
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

double MidiToHz(double note) {
    return 440.0 * Exp2((note - 69.0) / 12.0);
}

double DbToGain(double db) {
    return Exp(db * 0.11512925464970228);
}

double Clamp(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

double SmoothStep(double x) {
    x = Clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

Rng::Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

uint64_t Rng::NextU64() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // The top 53 bits fill a double's mantissa exactly; the largest result is 1 - 2^-53, so 1
    // itself is never returned.
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Bipolar() {
    return Uniform() * 2.0 - 1.0;
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

Svf::Svf(double hz, double q) {
    SetCutoff(hz, q);
}

void Svf::SetCutoff(double hz, double q) {
    // The upper limit, 19845 Hz, keeps the tangent below its pole at half the sample rate; the
    // floor on q holds the damping k to 20 at most.
    hz = Clamp(hz, 10.0, 0.45 * kSampleRate);
    const double w = hz / (2.0 * kSampleRate);
    const double g = Sin2Pi(w) / Cos2Pi(w);
    k = 1.0 / (q < 0.05 ? 0.05 : q);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    // The outputs satisfy low + k * band + high = x, since high is what remains of the input.
    return {v2, v1, x - k * v1 - v2};
}

OnePole::OnePole(double hz) {
    SetCutoff(hz);
}

void OnePole::SetCutoff(double hz) {
    a = 1.0 - Exp(-2.0 * kPi * hz / kSampleRate);
}

double OnePole::Process(double x) {
    y += a * (x - y);
    return y;
}

Biquad Biquad::HighShelf(double hz, double q, double gainDb) {
    // Half the decibels, because the shelf's gain at the top is a squared while the bottom stays
    // at 1.
    const double a = DbToGain(gainDb * 0.5);
    const double w = hz / kSampleRate;
    const double c = Cos2Pi(w);
    const double alpha = Sin2Pi(w) / (2.0 * q);
    const double sa = 2.0 * std::sqrt(a) * alpha;
    const double a0 = (a + 1.0) - (a - 1.0) * c + sa;
    Biquad f;
    f.b0 = a * ((a + 1.0) + (a - 1.0) * c + sa) / a0;
    f.b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c) / a0;
    f.b2 = a * ((a + 1.0) + (a - 1.0) * c - sa) / a0;
    f.a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c) / a0;
    f.a2 = ((a + 1.0) - (a - 1.0) * c - sa) / a0;
    return f;
}

Biquad Biquad::HighPass(double hz, double q) {
    const double w = hz / kSampleRate;
    const double c = Cos2Pi(w);
    const double alpha = Sin2Pi(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = (1.0 + c) * 0.5 / a0;
    f.b1 = -(1.0 + c) / a0;
    f.b2 = (1.0 + c) * 0.5 / a0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

double Biquad::Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Feedback runs from 0.7 to 0.98 and stays below 1, so the tail dies out; a roomSize of 0.55 gives
// 0.854.
Reverb::Reverb(double roomSize, double damping)
    : feedback(0.7 + 0.28 * Clamp(roomSize, 0.0, 1.0)), damp(0.4 * Clamp(damping, 0.0, 1.0)) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllPasses[] = {556, 441, 341, 225};
    // The right side is a little longer everywhere, which is what makes the room wide.
    constexpr int kSpread = 23;
    for (int n : kCombs) {
        combsL.push_back({std::vector<double>(n, 0.0)});
        combsR.push_back({std::vector<double>(n + kSpread, 0.0)});
    }
    for (int n : kAllPasses) {
        allPassL.push_back({std::vector<double>(n, 0.0)});
        allPassR.push_back({std::vector<double>(n + kSpread, 0.0)});
    }
}

void Reverb::Process(double inL, double inR, double& outL, double& outR) {
    // Written out in one loop (no helper calls) so the eight independent combs overlap.
    const double in = (inL + inR) * 0.015;
    double l = 0.0;
    double r = 0.0;
    const size_t n = combsL.size();
    for (size_t i = 0; i < n; ++i) {
        Comb& cl = combsL[i];
        Comb& cr = combsR[i];
        // The slot at pos holds what was written one buffer length ago, so it must be read before
        // it is overwritten.
        const double ol = cl.buf[cl.pos];
        const double orr = cr.buf[cr.pos];
        // A low-pass inside the loop: each trip round takes more off the highs than the lows.
        cl.store = ol * (1.0 - damp) + cl.store * damp;
        cr.store = orr * (1.0 - damp) + cr.store * damp;
        cl.buf[cl.pos] = in + cl.store * feedback;
        cr.buf[cr.pos] = in + cr.store * feedback;
        cl.pos = cl.pos + 1 == cl.buf.size() ? 0 : cl.pos + 1;
        cr.pos = cr.pos + 1 == cr.buf.size() ? 0 : cr.pos + 1;
        l += ol;
        r += orr;
    }
    for (size_t i = 0; i < allPassL.size(); ++i) {
        AllPass& al = allPassL[i];
        AllPass& ar = allPassR[i];
        const double hl = al.buf[al.pos];
        const double hr = ar.buf[ar.pos];
        al.buf[al.pos] = l + hl * 0.5;
        ar.buf[ar.pos] = r + hr * 0.5;
        al.pos = al.pos + 1 == al.buf.size() ? 0 : al.pos + 1;
        ar.pos = ar.pos + 1 == ar.buf.size() ? 0 : ar.pos + 1;
        // Must follow the buffer writes, which need l and r as they came in.
        l = hl - l;
        r = hr - r;
    }
    outL = l;
    outR = r;
}

double Adsr(double t, double hold, double attack, double decay, double sustain, double release) {
    if (t < 0.0) return 0.0;
    auto level = [&](double x) {
        if (x < attack) return x / attack;
        x -= attack;
        if (x < decay) return 1.0 - (1.0 - sustain) * x / decay;
        return sustain;
    };
    if (t < hold) return level(t);
    const double r = t - hold;
    if (r >= release) return 0.0;
    // The release starts from the level reached at hold, so a note let go halfway through its
    // attack falls from 0.5 and not from 1.
    return level(hold) * (1.0 - r / release);
}

}  // namespace darts::soundgen
