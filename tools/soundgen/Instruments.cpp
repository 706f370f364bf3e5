/*
 * Renders single notes and drum strokes as mono Sounds, returned by value for the caller to mix. A
 * pitched note lasts for its hold plus a release fixed inside the instrument, and a drum has a set
 * length, except the swish, which takes it as an argument. Each function runs one loop over the
 * samples, adding sine partials and filtered noise and shaping them with an attack, decays and a
 * final fade to zero. Partials of steady frequency use a Rotor or a running phase, and those at or
 * above a top limit are muted in several instruments to avoid aliasing.
 */
#include "tools/soundgen/Instruments.h"

#include "tools/soundgen/Dsp.h"

namespace darts::soundgen {

namespace {

constexpr double kDt = 1.0 / kSampleRate;
// Well under half the sample rate, 22050 Hz, where a partial would fold back as a false lower
// tone.
constexpr double kTopHz = 16000.0;

Sound Blank(double seconds) {
    return Sound(static_cast<size_t>(Frames(seconds)), 0.0);
}

// 1 while held, then a smooth fall to zero over `release`.
double Release(double t, double hold, double release) {
    if (t < hold) return 1.0;
    return 1.0 - SmoothStep((t - hold) / release);
}

// SmoothStep clamps, so this stays at 1 once the attack is over. An attack of zero would divide by
// zero.
double Attack(double t, double attack) {
    return SmoothStep(t / attack);
}

// Per-sample multiplier of a decay with time constant tau, so long notes need no Exp call
// per sample.
double DecayStep(double tau) {
    return Exp(-kDt / tau);
}

}  // namespace

// A sine whose phase is pushed by another sine of the same pitch. The push, bark, fades faster
// than the note, so the tone starts reedy and mellows. Velocity sets both the level and the depth
// of the push: a harder stroke is brighter as well as louder.
Sound ElectricPiano(double hz, double hold, double velocity) {
    const double release = 0.2;
    const double tau = 0.6 + 280.0 / hz;  // low notes ring longer
    Sound out = Blank(hold + release);
    // The tine sounds 14 times above the note and is left out from about 1143 Hz upwards, where it
    // would pass kTopHz.
    const double tineAmp = 14.0 * hz < kTopHz ? 0.09 * velocity : 0.0;
    Rotor modulator(hz, 0.0), tine(14.0 * hz, 0.0);
    double carrier = 0.0, body = 1.0, bark = 1.0, ping = 1.0;
    const double bodyStep = DecayStep(tau), barkStep = DecayStep(0.22), pingStep = DecayStep(0.012);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double index = (0.2 + 1.2 * velocity) * bark + 0.12;
        // The index is in radians, but Sin2Pi counts in cycles, hence the division by 2π. At full
        // velocity it falls from 1.52 towards 0.12.
        const double mod = modulator.Next() * index / (2.0 * kPi);
        const double tone = Sin2Pi(carrier + mod) + tineAmp * tine.Next() * ping;
        out[i] = tone * body * Attack(t, 0.002) * Release(t, hold, release) * velocity;
        carrier += hz * kDt;
        carrier -= static_cast<int64_t>(carrier);
        body *= bodyStep;
        bark *= barkStep;
        ping *= pingStep;
    }
    return out;
}

Sound Vibraphone(double hz, double hold, double velocity, uint64_t seed) {
    const double release = 0.3;
    Sound out = Blank(hold + release);
    Rng rng(seed);
    OnePole mallet(2500.0);
    double phase = 0.0, d1 = 1.0, d4 = 1.0, d10 = 1.0, dm = 1.0;
    const double s1 = DecayStep(2.2), s4 = DecayStep(0.35), s10 = DecayStep(0.05),
                 sm = DecayStep(0.004);
    // The bar sounds its 1st, 4th and 10th harmonics, and the higher ones die much sooner: 2.2,
    // 0.35 and 0.05 s. Each upper one is muted when it would pass kTopHz.
    const double a4 = 4.0 * hz < kTopHz ? 0.3 * velocity : 0.0;
    const double a10 = 10.0 * hz < kTopHz ? 0.07 * velocity : 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The tremolo moves the level between 1 and 0.68, 5.3 times a second, and starts at 1, so
        // the stroke itself is not weakened.
        const double motor = 1.0 - 0.32 * (0.5 - 0.5 * Cos2Pi(5.3 * t));
        double h[10];
        Harmonics(phase, 10, h);
        double tone = h[0] * d1 + a4 * h[3] * d4 + a10 * h[9] * d10;
        // The mallet noise is added after the motor factor, as the contact is not part of the
        // ringing that the tremolo shapes.
        tone = tone * motor + 0.25 * velocity * mallet.Process(rng.Bipolar()) * dm;
        out[i] = tone * Attack(t, 0.0015) * Release(t, hold, release) * velocity;
        phase += hz * kDt;
        phase -= static_cast<int64_t>(phase);
        d1 *= s1;
        d4 *= s4;
        d10 *= s10;
        dm *= sm;
    }
    return out;
}

Sound UprightBass(double hz, double hold, double velocity, uint64_t seed) {
    const double release = 0.08;
    Sound out = Blank(hold + release);
    Rng rng(seed);
    OnePole thumpFilter(350.0);
    static const double kAmp[] = {1.0, 0.6, 0.33, 0.2, 0.12, 0.07, 0.04};
    constexpr int kPartials = 7;
    double level[kPartials], step[kPartials];
    for (int k = 0; k < kPartials; ++k) {
        level[k] = (k + 1) * hz < kTopHz ? kAmp[k] : 0.0;
        // Higher partials fade faster: the time constant is 0.95 s for the first and about 0.18 s
        // for the seventh.
        step[k] = DecayStep(0.95 / (1.0 + 0.7 * k));
    }
    double phase = 0.0, thump = 1.0;
    const double thumpStep = DecayStep(0.012);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double h[kPartials];
        Harmonics(phase, kPartials, h);
        double tone = 0.0;
        for (int k = 0; k < kPartials; ++k) {
            tone += level[k] * h[k];
            level[k] *= step[k];
        }
        // The same 12 ms thump level drives the finger noise here and the 1% of extra pitch below,
        // so the two settle together.
        tone += 3.0 * thumpFilter.Process(rng.Bipolar()) * thump;
        out[i] = tone * Attack(t, 0.004) * Release(t, hold, release) * velocity;
        // The string starts a touch sharp under the finger and settles.
        phase += hz * (1.0 + 0.01 * thump) * kDt;
        phase -= static_cast<int64_t>(phase);
        thump *= thumpStep;
    }
    return out;
}

Sound Pluck(double hz, double hold, double velocity) {
    const double release = 0.15;
    Sound out = Blank(hold + release);
    constexpr int kPartials = 10;
    double level[kPartials], step[kPartials];
    std::vector<Rotor> partial;
    for (int k = 0; k < kPartials; ++k) {
        const int n = k + 1;
        // Plucked near the bridge: every harmonic sounds, a few are weaker.
        const double shape = Sin2Pi(0.5 * n * 0.19);
        // A stiff string's overtones lie slightly above exact multiples; the tenth is stretched by
        // 0.8%. Harmonics can only give exact multiples, so each partial has its own Rotor.
        const double f = n * hz * (1.0 + 0.00008 * n * n);
        // The sign of shape would just flip the partial, so its size is used. The divisor equals 1
        // for the first partial and 9.1 for the tenth.
        level[k] = f < kTopHz ? (shape < 0 ? -shape : shape) / (n * 0.9 + 0.1) : 0.0;
        step[k] = DecayStep(1.6 / (1.0 + 0.45 * k));
        partial.emplace_back(f, 0.0);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double tone = 0.0;
        for (int k = 0; k < kPartials; ++k) {
            tone += level[k] * partial[k].Next();
            level[k] *= step[k];
        }
        out[i] = tone * Attack(t, 0.002) * Release(t, hold, release) * velocity;
    }
    return out;
}

Sound Flute(double hz, double hold, double velocity, uint64_t seed) {
    const double release = 0.25;
    Sound out = Blank(hold + release);
    Rng rng(seed);
    // The breath noise is centred at two and a half times the note, between its second and third
    // harmonics, and follows the pitch from note to note.
    Svf breath(2.5 * hz, 1.5);
    double phase = 0.0, chiff = 1.2;
    const double chiffStep = DecayStep(0.04);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Vibrato is absent for the first quarter second and reaches its full ±0.4% at 0.75 s, so
        // short notes stay plain.
        const double vibrato = 0.004 * SmoothStep((t - 0.25) / 0.5) * Sin2Pi(5.0 * t);
        double h[3];
        Harmonics(phase, 3, h);
        const double tone = h[0] + 0.22 * h[1] + 0.06 * h[2];
        // The share of air starts at 0.72 and sinks to 0.12 within a few tens of milliseconds,
        // which makes the puff at the start of the note.
        const double air = breath.Band(rng.Bipolar()) * (0.12 + 0.5 * chiff);
        chiff *= chiffStep;
        const double env = Adsr(t, hold, 0.08, 0.25, 0.85, release);
        out[i] = (tone + air) * env * velocity;
        phase += hz * (1.0 + vibrato) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    return out;
}

Sound Pad(double hz, double hold, double velocity, uint64_t seed) {
    const double release = 1.4;
    Sound out = Blank(hold + release);
    Rng rng(seed);
    constexpr int kVoices = 2;
    constexpr int kPartials = 4;
    // Two voices, 6 cents below and above the note, beat slowly against each other: at 220 Hz by
    // about 1.5 times a second.
    const double detune[kVoices] = {Exp2(-6.0 / 1200.0), Exp2(6.0 / 1200.0)};
    double offset[kVoices];
    for (double& o : offset) o = rng.Uniform();
    double amp[kVoices * kPartials];
    std::vector<Rotor> partial;
    for (int v = 0; v < kVoices; ++v) {
        for (int k = 1; k <= kPartials; ++k) {
            amp[v * kPartials + k - 1] = k * hz < kTopHz ? Exp(-0.45 * (k - 1)) / k : 0.0;
            // Multiplying the offset by k shifts the voice's whole waveform in time, so its
            // partials keep their alignment whatever the random offset.
            partial.emplace_back(k * hz * detune[v], k * offset[v]);
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double tone = 0.0;
        for (int p = 0; p < kVoices * kPartials; ++p) tone += amp[p] * partial[p].Next();
        // The attack takes 0.8 s whatever the hold, so a shorter note is released before it has
        // reached full level.
        const double env = SmoothStep(t / 0.8) * Release(t, hold, release);
        out[i] = 0.5 * tone * env * velocity;
    }
    return out;
}

Sound Bell(double hz, double hold, double velocity) {
    const double release = 0.35;
    Sound out = Blank(hold + release);
    double carrier = 0.0, mod = 0.0, octave = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The modulation falls from 2.45 to 0.25, which turns a clangorous strike into a nearly
        // pure tone.
        const double index = 2.2 * Decay(t, 0.25) + 0.25;
        const double m = Sin2Pi(mod) * index / (2.0 * kPi);
        double tone = Sin2Pi(carrier + m) * Decay(t, 0.9);
        tone += (2.0 * hz < kTopHz ? 0.35 : 0.0) * Sin2Pi(octave) * Decay(t, 0.4);
        out[i] = tone * Attack(t, 0.001) * Release(t, hold, release) * velocity;
        carrier += hz * kDt;
        carrier -= static_cast<int64_t>(carrier);
        // The modulator needs its own phase. Taking 3.5 times the carrier's would jump by half a
        // cycle each time the carrier wraps; the 3.5 is also what puts overtones between the
        // harmonics and makes it sound like metal.
        mod += 3.5 * hz * kDt;
        mod -= static_cast<int64_t>(mod);
        octave += 2.0 * hz * kDt;
        octave -= static_cast<int64_t>(octave);
    }
    return out;
}

Sound Brass(double hz, double hold, double velocity, double droop) {
    const double release = 0.14;
    Sound out = Blank(hold + release);
    double phase = 0.0;
    // As many harmonics as fit below 12 kHz, at most the 24 that the array h can hold: a note of
    // 523.25 Hz gets 22, one of 440 Hz the full 24.
    const int partials = static_cast<int>(12000.0 / hz) < 24 ? static_cast<int>(12000.0 / hz) : 24;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double env = Adsr(t, hold, 0.035, 0.18, 0.72, release);
        // A lip scoop into the note, vibrato once it settles, and an optional sag at the end.
        double bend = -0.25 * Decay(t, 0.025);
        bend += 0.12 * SmoothStep((t - 0.2) / 0.3) * Sin2Pi(5.5 * t);
        // The sag starts 0.3 s into the note and is complete as the release ends. A hold of 0.3 s
        // or less gets none, which also keeps the divisor positive.
        bend -= droop * SmoothStep(hold > 0.3 ? (t - 0.3) / (hold - 0.3 + 0.14) : 0.0);
        // Tone follows the envelope. At full level and velocity bright is 6.2 and r about 0.85;
        // near silence it is 1.2 and r 0.43, leaving little beyond the lowest harmonics.
        const double bright = 1.2 + 5.0 * env * velocity;
        // Partial k falls off as r^(k-1); r rises with loudness, as a brass player's tone does.
        const double r = Exp(-1.0 / bright);
        double h[24];
        Harmonics(phase, partials, h);
        double tone = 0.0;
        double weight = 1.0;
        for (int k = 1; k <= partials; ++k) {
            tone += h[k - 1] * weight / k;
            weight *= r;
        }
        out[i] = 0.7 * tone * env * velocity;
        // Bend is in semitones, so a twelfth of it is the exponent in octaves.
        phase += hz * Exp2(bend / 12.0) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    return out;
}

Sound Kick(double velocity) {
    Sound out = Blank(0.45);
    // The seed is fixed, so kicks differ in level alone.
    Rng rng(0x4B1C);
    OnePole click(1500.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double tone = Sin2Pi(phase) * Decay(t, 0.16);
        const double beater = 0.3 * click.Process(rng.Bipolar()) * Decay(t, 0.003);
        out[i] =
            (tone + beater) * Attack(t, 0.001) * (1.0 - SmoothStep((t - 0.35) / 0.1)) * velocity;
        // The pitch drops from 118 Hz towards 48 Hz with a time constant of 25 ms, which is heard
        // as the punch.
        phase += (48.0 + 70.0 * Decay(t, 0.025)) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    return out;
}

Sound BrushTap(double velocity, uint64_t seed) {
    Sound out = Blank(0.5);
    Rng rng(seed);
    Svf band(3500.0, 0.6);
    // Two decays run side by side, 45 ms for the tap and 180 ms for the wires' trail; their
    // starting levels add up to 1.
    double fast = 0.8, slow = 0.2;
    const double fastStep = DecayStep(0.045), slowStep = DecayStep(0.18);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double env = Attack(t, 0.002) * (fast + slow);
        out[i] =
            1.6 * band.Band(rng.Bipolar()) * env * (1.0 - SmoothStep((t - 0.4) / 0.1)) * velocity;
        fast *= fastStep;
        slow *= slowStep;
    }
    return out;
}

Sound BrushSwish(double seconds, double velocity, uint64_t seed) {
    Sound out = Blank(seconds);
    Rng rng(seed);
    Svf band(5000.0, 0.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / out.size();
        // The brush is pushed in quickly and lifted off slowly.
        const double shape = SmoothStep(x / 0.3) * (1.0 - SmoothStep((x - 0.3) / 0.7));
        // The band rises from 4000 to 6500 Hz over the stroke. This runs before the first sample
        // is filtered, so the cutoff given at construction has no effect on the sound.
        band.SetCutoff(4000.0 + 2500.0 * x, 0.5);
        out[i] = 1.4 * band.Band(rng.Bipolar()) * shape * velocity;
    }
    return out;
}

Sound Snare(double velocity, uint64_t seed) {
    Sound out = Blank(0.4);
    Rng rng(seed);
    Svf band(2600.0, 0.8);
    double phase = 0.0, fast = 0.75, slow = 0.25, thump = 0.55;
    const double fastStep = DecayStep(0.06), slowStep = DecayStep(0.16),
                 thumpStep = DecayStep(0.035);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double noise = 1.5 * band.Band(rng.Bipolar()) * (fast + slow);
        // The drum head is a sine falling from 225 to 185 Hz; it decays in 35 ms and leaves the
        // noise of the wires to finish the stroke.
        const double body = thump * Sin2Pi(phase);
        fast *= fastStep;
        slow *= slowStep;
        thump *= thumpStep;
        out[i] = (noise + body) * Attack(t, 0.001) * (1.0 - SmoothStep((t - 0.3) / 0.1)) * velocity;
        phase += (185.0 + 40.0 * Decay(t, 0.01)) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    return out;
}

Sound Ride(double velocity, uint64_t seed) {
    Sound out = Blank(1.4);
    Rng rng(seed);
    static const double kHz[] = {610.0, 1540.0, 3150.0, 4230.0, 4910.0, 5870.0, 6960.0, 8100.0};
    static const double kAmp[] = {0.03, 0.04, 0.12, 0.11, 0.1, 0.09, 0.07, 0.06};
    std::vector<Rotor> partial;
    // The frequencies share no common fundamental, so they read as metal and not as a chord. These
    // eight draws come before the noise from the same generator, so changing their number changes
    // the hiss too.
    for (int k = 0; k < 8; ++k) partial.emplace_back(kHz[k], rng.Uniform());
    Svf sizzle(7000.0, 0.7);
    double ping = 0.6, ring = 0.2, hissLevel = 0.6, stickLevel = 0.6;
    const double pingStep = DecayStep(0.35), ringStep = DecayStep(1.0), hissStep = DecayStep(0.4),
                 stickStep = DecayStep(0.004);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double tone = 0.0;
        for (int k = 0; k < 8; ++k) tone += kAmp[k] * partial[k].Next();
        tone *= ping + ring;
        // One call gives both outputs. Using High and Band in turn would run the filter twice on
        // each sample.
        const Svf::Out n = sizzle.Process(rng.Bipolar());
        const double hiss = hissLevel * n.high;
        const double stick = stickLevel * n.band;
        ping *= pingStep;
        ring *= ringStep;
        hissLevel *= hissStep;
        stickLevel *= stickStep;
        out[i] = (tone + hiss + stick) * Attack(t, 0.001) * (1.0 - SmoothStep((t - 1.2) / 0.2)) *
                 velocity;
    }
    return out;
}

Sound HatChick(double velocity, uint64_t seed) {
    Sound out = Blank(0.12);
    Rng rng(seed);
    Svf high(6500.0, 0.7);
    Svf low(1100.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double n = rng.Bipolar();
        // The closing of the cymbals is the high hiss; the low band from the same noise value
        // lasts about a third as long and adds the clap of the foot.
        const double s = high.High(n) * Decay(t, 0.022) + 0.8 * low.Band(n) * Decay(t, 0.008);
        out[i] = s * Attack(t, 0.002) * (1.0 - SmoothStep((t - 0.09) / 0.03)) * velocity;
    }
    return out;
}

Sound Crash(double velocity, uint64_t seed) {
    Sound out = Blank(2.2);
    Rng rng(seed);
    Svf high(3000.0, 0.6);
    static const double kHz[] = {420.0, 1130.0, 2390.0, 3670.0, 5210.0, 7330.0};
    std::vector<Rotor> partial;
    for (int k = 0; k < 6; ++k) partial.emplace_back(kHz[k], rng.Uniform());
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double tone = 0.0;
        for (int k = 0; k < 6; ++k) tone += 0.08 * partial[k].Next();
        const double wash = high.High(rng.Bipolar()) + tone;
        // With a decay constant of 0.7 s about 8% of the level is still left at 1.8 s, so a
        // separate fade takes it to zero over the last 0.4 s.
        out[i] = wash * Attack(t, 0.002) * Decay(t, 0.7) * (1.0 - SmoothStep((t - 1.8) / 0.4)) *
                 velocity;
    }
    return out;
}

Sound Shaker(double velocity, uint64_t seed) {
    Sound out = Blank(0.1);
    Rng rng(seed);
    Svf high(6000.0, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The noise swells for 15 ms, as the grains take time to gather, then falls to zero by
        // 0.095 s, just before the Sound ends.
        const double env = SmoothStep(t / 0.015) * (1.0 - SmoothStep((t - 0.015) / 0.08));
        out[i] = high.High(rng.Bipolar()) * env * velocity;
    }
    return out;
}

}  // namespace darts::soundgen
