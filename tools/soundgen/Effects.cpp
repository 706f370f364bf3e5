/*
 * Builds the short effects, the jingles and the wind loop out of arithmetic, seeded noise and
 * rendered instrument notes. Each Make function fills a Track of fixed length and returns it,
 * keeping no changing state between calls, so they can run in any order or side by side. Effects
 * are mostly computed frame by frame into channel 0, while the jingles mix whole notes in at
 * onsets given in seconds. Where there is reverb it comes before FadeEdges, so that the fade also
 * takes the tail down at the clip's end. Gains only balance the parts within a clip, because Level
 * in SoundGen.cpp sets the final loudness.
 */
#include <algorithm>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instruments.h"

namespace darts::soundgen {

namespace {

// Seconds per frame. A tone of `hz` moves on by hz * kDt turns each frame, and phases here are
// counted in turns, not radians.
constexpr double kDt = 1.0 / kSampleRate;

// A decaying sine whose pitch glides from `fromHz` to `toHz` with time constant `glide`.
struct Mode {
    // `amp` is the mode's level and `tau` the time constant of its fade. It is separate from
    // `glide`, so the pitch can settle well before the sound has died away.
    double fromHz, toHz, glide, amp, tau;
};

// Sums one frame of a bank of modes and moves their phases on. The caller owns `phases`, one per
// mode, and must call this exactly once per frame in order, since the pitch lives in those running
// phases while `t` drives only the glides and fades.
double RunModes(const Mode* modes, int count, double* phases, double t) {
    double s = 0.0;
    for (int m = 0; m < count; ++m) {
        const Mode& md = modes[m];
        const double hz = md.toHz + (md.fromHz - md.toHz) * Decay(t, md.glide);
        s += md.amp * Sin2Pi(phases[m]) * Decay(t, md.tau);
        // The phase is accumulated because the pitch moves. Sin2Pi(hz * t) with a changing hz
        // would shift the whole past phase along with it and bend the pitch wrongly.
        phases[m] += hz * kDt;
        // Keeps only the fraction of a turn, so 1.03 becomes 0.03. The cast drops the fraction,
        // which equals rounding down because phases here never go negative.
        phases[m] -= static_cast<int64_t>(phases[m]);
    }
    return s;
}

// Rising (or falling) band of noise: the common core of every whoosh.
void AddWhoosh(Track& out, int64_t start, double seconds, double fromHz, double toHz, double q,
               double gain, uint64_t seed) {
    // The noise is shaped in its own buffer and then mixed in, so a whoosh can be laid over what
    // the track already holds.
    Sound s(static_cast<size_t>(Frames(seconds)));
    Rng rng(seed);
    Svf band(fromHz, q);
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / s.size();
        band.SetCutoff(fromHz + (toHz - fromHz) * SmoothStep(x), q);
        // Swells over the first 35% of the length and dies over the other 65%, so the peak is at x
        // = 0.35 whatever the duration. SmoothStep has to hold at 0 and 1 outside its range for
        // the two halves to join.
        const double env = SmoothStep(x / 0.35) * (1.0 - SmoothStep((x - 0.35) / 0.65));
        s[i] = band.Band(rng.Bipolar()) * env;
    }
    out.Add(start, s, gain);
}

// Two soft sine blips for confirm and back: `first` then `second`.
Track TwoBlips(double first, double second, double gap, double bright) {
    Track out(1, Frames(0.2), false);
    for (int n = 0; n < 2; ++n) {
        const double hz = n == 0 ? first : second;
        // The first blip runs 20 ms past the onset of the second, and that is just its fade-out,
        // so the two cross without a hole. With a gap of 0.065 it ends at 0.085 s, and the second
        // fills the 0.135 s that remain of the 0.2 s track.
        const double len = n == 0 ? gap + 0.02 : 0.2 - gap;
        Sound s(static_cast<size_t>(Frames(len)));
        double phase = 0.0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = i * kDt;
            const double env = SmoothStep(t / 0.004) * Decay(t, n == 0 ? 0.05 : 0.06) *
                               (1.0 - SmoothStep((t - (len - 0.02)) / 0.02));
            // `bright` sets the second harmonic and half of it the third, so 0.2 gives levels 1,
            // 0.2 and 0.1. All three can share one wrapped phase, because dropping a whole turn
            // drops whole turns from its multiples too.
            s[i] = (Sin2Pi(phase) + bright * Sin2Pi(2.0 * phase) +
                    0.5 * bright * Sin2Pi(3.0 * phase)) *
                   env;
            phase += hz * kDt;
            phase -= static_cast<int64_t>(phase);
        }
        out.Add(n == 0 ? 0 : Frames(gap), s, n == 0 ? 0.8 : 1.0);
    }
    return out;
}

// A soft click of a light switch-like key; `hz` sets how high it sounds.
Track Click(double hz, double body, double seconds, uint64_t seed) {
    Track out(1, Frames(seconds), false);
    Rng rng(seed);
    Svf high(4500.0, 0.7);
    // The first mode starts 20% sharp and drops to `hz` within a few milliseconds, which is heard
    // as the tap. `body` is the level of the low second mode, which gives the key its weight.
    const Mode modes[] = {{hz * 1.2, hz, 0.003, 1.0, 0.012}, {300.0, 260.0, 0.01, body, 0.02}};
    double phases[2] = {0.0, 0.0};
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        // The hiss has a time constant of 1.2 ms against 12 and 20 ms for the modes, so it marks
        // the contact and leaves the tone to ring.
        d[i] = RunModes(modes, 2, phases, t) + 0.5 * high.High(rng.Bipolar()) * Decay(t, 0.0012);
    }
    out.FadeEdges(0.0005, 0.01);
    return out;
}

}  // namespace

Track MakeShot() {
    // A dart is small and fast: the whoosh brightens as it passes and dulls as it goes.
    Track out(1, Frames(0.26), false);
    Rng rng(0x5107);
    Svf band(600.0, 2.0);
    Svf body(300.0, 0.8);
    Svf top(5000.0, 0.7);
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        const double x = t / 0.26;
        // Climbs to 1 at 45% of the clip, then sinks to 0.55. The band below therefore moves from
        // 550 Hz up to 3150 Hz and back to 1980 Hz. Both branches give 1 at x = 0.45, so the
        // cutoff doesn't jump.
        const double sweep =
            x < 0.45 ? SmoothStep(x / 0.45) : 1.0 - 0.45 * SmoothStep((x - 0.45) / 0.55);
        band.SetCutoff(550.0 + 2600.0 * sweep, 2.0);
        body.SetCutoff(250.0 + 400.0 * sweep, 0.8);
        // Full level is reached at 50 ms and the fall runs from 60 ms to 250 ms, so the sound is
        // over 10 ms before the track ends.
        const double env = SmoothStep(t / 0.05) * (1.0 - SmoothStep((t - 0.06) / 0.19));
        // One noise value feeds both filters. They then act as two views of the same rush of air
        // instead of two separate hisses.
        const double n = rng.Bipolar();
        d[i] = top.Low(band.Band(n) + 0.5 * body.Band(n)) * env;
    }
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeHit() {
    // Steel tip into packed fibre: a sharp tick, then a short dead thud, then the flight quivers.
    Track out(1, Frames(0.25), false);
    Rng rng(0x4177);
    Svf tick(3500.0, 0.7);
    OnePole fibre(900.0);
    // The strong first mode falls an octave, from 230 to 115 Hz, and makes the thud. The last one,
    // near 3 kHz, fades with a 3 ms time constant and only colours the tick.
    const Mode modes[] = {{230.0, 115.0, 0.015, 1.0, 0.045},
                          {420.0, 330.0, 0.01, 0.3, 0.025},
                          {3200.0, 3100.0, 0.01, 0.35, 0.003}};
    double phases[3] = {0.0, 0.0, 0.0};
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        const double n = rng.Bipolar();
        double s = RunModes(modes, 3, phases, t);
        s += 1.2 * tick.High(n) * Decay(t, 0.0015);
        s += 1.5 * fibre.Process(n) * Decay(t, 0.018);
        // The quiver is a faint 520 Hz tone whose level swings between 0 and 1, 28 times a second.
        // Its pitch is constant, so here the phase can be taken straight from `t`.
        s += 0.08 * Sin2Pi(520.0 * t) * (0.5 + 0.5 * Sin2Pi(28.0 * t)) * Decay(t, 0.08);
        // A ramp of 0.4 ms from zero avoids a step at the first sample while keeping the attack
        // sharp. It does the work of a fade-in, which is why FadeEdges gets 0 for its first
        // argument.
        d[i] = s * SmoothStep(t / 0.0004);
    }
    out.FadeEdges(0.0, 0.02);
    return out;
}

Track MakeMiss() {
    // Panelling rings in a few low, quickly damped wooden modes; little top end.
    Track out(1, Frames(0.3), false);
    Rng rng(0x3155);
    OnePole knock(1800.0);
    const Mode modes[] = {{200.0, 185.0, 0.02, 1.0, 0.08},     {390.0, 380.0, 0.02, 0.5, 0.055},
                          {640.0, 610.0, 0.02, 0.4, 0.04},     {960.0, 940.0, 0.02, 0.25, 0.03},
                          {1500.0, 1480.0, 0.02, 0.12, 0.018}, {95.0, 80.0, 0.02, 0.6, 0.05}};
    // Staggered start phases keep the modes from all rising together. A mode at 0.25 turns starts
    // at the top of its sine, so the short ramp in the loop is needed to begin from silence.
    double phases[6] = {0.0, 0.25, 0.5, 0.1, 0.3, 0.0};
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        double s = RunModes(modes, 6, phases, t);
        s += 1.5 * knock.Process(rng.Bipolar()) * Decay(t, 0.003);
        d[i] = s * SmoothStep(t / 0.0008);
    }
    out.FadeEdges(0.0, 0.03);
    return out;
}

Track MakeAward() {
    // Bell and brass together up a major arpeggio, landing on a held chord that rings out.
    Track out(1, Frames(1.25), false);
    static const char kNotes[] = {62, 66, 69, 74};
    for (int n = 0; n < 4; ++n) {
        const int64_t at = Frames(0.07 * n);
        // Earlier notes are held for less time the later they start: 0.28, 0.23 and 0.18 s. They
        // let go at 0.28, 0.30 and 0.32 s, close together and just after the last note lands,
        // which itself is held for 0.55 s.
        const double hold = n == 3 ? 0.55 : 0.28 - 0.05 * n;
        const double hz = MidiToHz(kNotes[n]);
        out.Add(at, Bell(hz, hold, 0.6), 0.35);
        out.Add(at, Brass(hz, hold, 0.85), 0.55);
    }
    // The lower three arpeggio notes return as a soft chord at 0.21 s, the onset of the fourth
    // note (3 * 0.07), so the top note arrives with its harmony under it.
    for (int note : {62, 66, 69}) out.Add(Frames(0.21), Brass(MidiToHz(note), 0.5, 0.6), 0.25);
    out.Add(Frames(0.21), Bell(MidiToHz(93), 0.4, 0.5), 0.2);
    out.Add(Frames(0.28), Bell(MidiToHz(98), 0.4, 0.4), 0.15);
    out.AddReverb(0.55, 0.4, 0.35);
    out.FadeEdges(0.0, 0.25);
    return out;
}

Track MakeWinJingle() {
    // A little fanfare in C: triplet pickup, a leap to the fifth, then the tonic with a cymbal.
    Track out(1, Frames(2.5), false);
    struct N {
        double at, hold;
        int note;
    };
    // Onset and hold are in seconds, the note is a MIDI number. The last entry, at 0.9 s, is where
    // the chord, bass, kick and cymbal below also fall, so moving it means moving them too.
    static const N kLead[] = {{0.0, 0.08, 67}, {0.1, 0.08, 72},  {0.2, 0.08, 76}, {0.3, 0.26, 79},
                              {0.6, 0.12, 76}, {0.75, 0.12, 79}, {0.9, 1.0, 84}};
    for (const N& n : kLead) {
        out.Add(Frames(n.at), Brass(MidiToHz(n.note), n.hold, 0.9), 0.5);
        // A quiet bell an octave above (+12 semitones) doubles each brass note and adds sparkle to
        // its attack.
        out.Add(Frames(n.at), Bell(MidiToHz(n.note + 12), n.hold, 0.5), 0.18);
    }
    for (int note : {60, 64, 67, 72}) out.Add(Frames(0.9), Brass(MidiToHz(note), 0.95, 0.7), 0.22);
    out.Add(Frames(0.3), Brass(MidiToHz(55), 0.25, 0.6), 0.2);
    out.Add(Frames(0.9), UprightBass(MidiToHz(36), 1.0, 0.9, 11), 0.5);
    out.Add(Frames(0.9), Kick(0.9), 0.5);
    out.Add(Frames(0.9), Crash(0.5, 12), 0.15);
    // The two snares double the lead's notes at 0.6 and 0.75 s and push towards the landing at 0.9
    // s.
    out.Add(Frames(0.6), Snare(0.6, 13), 0.3);
    out.Add(Frames(0.75), Snare(0.7, 14), 0.35);
    static const int kSparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        out.Add(Frames(1.0 + 0.08 * i), Bell(MidiToHz(kSparkle[i]), 0.2, 0.5), 0.1);
    out.AddReverb(0.6, 0.4, 0.3);
    out.FadeEdges(0.0, 0.3);
    return out;
}

Track MakeLoseJingle() {
    // Muted brass walks down C minor and sags on the last note.
    Track out(1, Frames(2.5), false);
    struct N {
        double at, hold;
        int note;
        double droop;
    };
    // Only the last note has a droop, 0.6 of a semitone, so the phrase walks down in tune before
    // it sags.
    static const N kLead[] = {{0.0, 0.28, 67, 0.0},
                              {0.35, 0.28, 65, 0.0},
                              {0.7, 0.28, 63, 0.0},
                              {1.05, 0.25, 62, 0.0},
                              {1.35, 0.8, 60, 0.6}};
    for (const N& n : kLead)
        out.Add(Frames(n.at), Brass(MidiToHz(n.note), n.hold, 0.45, n.droop), 0.7);
    for (int note : {48, 51, 55})
        out.Add(Frames(1.35), ElectricPiano(MidiToHz(note), 0.8, 0.6), 0.3);
    // The bass enters under the first, third and fifth lead notes, two octaves below each: 67, 63
    // and 60 become 43, 39 and 36.
    out.Add(Frames(0.0), UprightBass(MidiToHz(43), 0.6, 0.7, 21), 0.45);
    out.Add(Frames(0.7), UprightBass(MidiToHz(39), 0.6, 0.7, 22), 0.45);
    out.Add(Frames(1.35), UprightBass(MidiToHz(36), 0.9, 0.8, 23), 0.5);
    out.Add(Frames(1.35), BrushTap(0.5, 24), 0.2);
    out.AddReverb(0.6, 0.5, 0.3);
    out.FadeEdges(0.0, 0.35);
    return out;
}

Track MakeDrawJingle() {
    // Vibes over a suspended chord that never resolves: neither side won.
    Track out(1, Frames(2.0), false);
    struct N {
        double at, hold;
        int note;
    };
    static const N kLead[] = {{0.0, 0.18, 76}, {0.2, 0.18, 74}, {0.4, 0.18, 79}, {0.6, 0.8, 74}};
    for (const N& n : kLead)
        out.Add(Frames(n.at), Vibraphone(MidiToHz(n.note), n.hold, 0.7, 31), 0.5);
    // These are G, C, D and G. With a fourth in place of the third, the chord is neither major nor
    // minor.
    for (int note : {55, 60, 62, 67})
        out.Add(Frames(0.6), ElectricPiano(MidiToHz(note), 0.9, 0.5), 0.22);
    out.Add(Frames(0.6), UprightBass(MidiToHz(43), 0.9, 0.7, 32), 0.45);
    out.AddReverb(0.6, 0.5, 0.3);
    out.FadeEdges(0.0, 0.3);
    return out;
}

Track MakeBust() {
    // Two slightly detuned square buzzes beating against each other, squashed and darkened.
    Track out(1, Frames(0.6), false);
    Svf tone(1300.0, 0.9);
    double p1 = 0.0, p2 = 0.0;
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        const double fall = 1.0 - 0.1 * SmoothStep(t / 0.6);
        // Slot k - 1 holds harmonic k, so 39 slots reach the highest odd harmonic that the sum
        // below reads.
        double h1[39], h2[39];
        Harmonics(p1, 39, h1);
        Harmonics(p2, 39, h2);
        double s = 0.0;
        // Odd harmonics at level 1/k add up to a square wave. The two fundamentals lie only 1.1 Hz
        // apart, but harmonic k beats k times as fast, so the upper ones churn audibly within 0.6
        // s.
        for (int k = 1; k < 40; k += 2) s += (h1[k - 1] + h2[k - 1]) / k;
        s = Tanh(1.6 * s);
        // Dips the level between 1 and 0.75, 13 times a second, which roughens the buzz without
        // ever cutting it off.
        const double flutter = 1.0 - 0.25 * (0.5 + 0.5 * Sin2Pi(13.0 * t));
        d[i] = tone.Low(s) * flutter * Adsr(t, 0.45, 0.01, 0.1, 0.85, 0.14);
        p1 += 62.0 * fall * kDt;
        p1 -= static_cast<int64_t>(p1);
        p2 += 63.1 * fall * kDt;
        p2 -= static_cast<int64_t>(p2);
    }
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeButtonDown() {
    return Click(1500.0, 0.5, 0.06, 0xB7D0);
}

Track MakeButtonUp() {
    // Higher than the press and with half its body, so a press and its release are heard as a
    // pair.
    return Click(2100.0, 0.25, 0.06, 0xB7A1);
}

Track MakeDecide() {
    // 880 to 1318.5 Hz is a fifth up. MakeCancel steps a fifth down with fewer overtones, so the
    // two are told apart by direction.
    Track out = TwoBlips(880.0, 1318.5, 0.065, 0.2);
    out.FadeEdges(0.001, 0.01);
    return out;
}

Track MakeCancel() {
    Track out = TwoBlips(740.0, 493.9, 0.07, 0.1);
    out.FadeEdges(0.001, 0.01);
    return out;
}

Track MakePage() {
    // Paper sliding past paper: bright noise that crackles as the sheet flexes.
    Track out(1, Frames(0.25), false);
    Rng rng(0x9A6E);
    Svf band(1500.0, 0.8);
    OnePole crinkle(60.0);
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        const double x = t / 0.25;
        band.SetCutoff(1500.0 + 4500.0 * SmoothStep(x / 0.7), 0.8);
        // Slowly varying noise drives the gain of the hiss around 1. If it goes below zero, that
        // merely flips the sign of the noise. The three draws per frame share one generator, so
        // reordering them changes the clip.
        double grain = 1.0 + 6.0 * crinkle.Process(rng.Bipolar());
        // On average about 1.5 frames in a thousand get an extra kick of one frame, heard as a
        // crackle.
        if (rng.Uniform() < 0.0015) grain += 3.0;
        const double env = SmoothStep(x / 0.15) * (1.0 - SmoothStep((x - 0.2) / 0.8));
        d[i] = band.Band(rng.Bipolar()) * grain * env;
    }
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeOpen() {
    Track out(1, Frames(0.2), false);
    AddWhoosh(out, 0, 0.2, 600.0, 2600.0, 1.2, 1.0, 0x0BE7);
    Sound glide(static_cast<size_t>(Frames(0.2)));
    double phase = 0.0;
    for (size_t i = 0; i < glide.size(); ++i) {
        const double x = static_cast<double>(i) / glide.size();
        glide[i] = Sin2Pi(phase) * SmoothStep(x / 0.2) * (1.0 - SmoothStep((x - 0.3) / 0.7));
        // The tone glides from 420 to 900 Hz along with the rising noise. It is mixed at a quarter
        // of its level, so it gives the swish a direction without sounding like a note.
        phase += (420.0 + 480.0 * SmoothStep(x)) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    out.Add(0, glide, 0.25);
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeClose() {
    // The reverse of opening, ending on the soft knock of the panel settling.
    Track out(1, Frames(0.2), false);
    AddWhoosh(out, 0, 0.17, 2600.0, 600.0, 1.2, 1.0, 0xC105);
    Sound glide(static_cast<size_t>(Frames(0.17)));
    double phase = 0.0;
    for (size_t i = 0; i < glide.size(); ++i) {
        const double x = static_cast<double>(i) / glide.size();
        glide[i] = Sin2Pi(phase) * SmoothStep(x / 0.2) * (1.0 - SmoothStep((x - 0.3) / 0.7));
        phase += (900.0 - 480.0 * SmoothStep(x)) * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    out.Add(0, glide, 0.25);
    Track knock = Click(900.0, 0.6, 0.05, 0xC106);
    // The knock starts 25 ms before the swish ends at 0.17 s and finishes at 0.195 s, just inside
    // the 0.2 s track.
    out.Add(Frames(0.145), knock.Channel(0), 0.5);
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeCount() {
    // A small wood block: two hard modes and a click.
    Track out(1, Frames(0.1), false);
    Rng rng(0xC0C0);
    Svf click(3000.0, 0.8);
    const Mode modes[] = {{1250.0, 1200.0, 0.005, 1.0, 0.025}, {2960.0, 2950.0, 0.005, 0.4, 0.01}};
    double phases[2] = {0.0, 0.0};
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        d[i] = RunModes(modes, 2, phases, t) + 0.6 * click.Band(rng.Bipolar()) * Decay(t, 0.0015);
    }
    out.FadeEdges(0.0004, 0.015);
    return out;
}

Track MakeBowDraw() {
    // Stick-slip of string and limb: an irregular train of tiny slips through wooden
    // resonances, slipping faster as the draw gets harder.
    Track out(1, Frames(0.6), false);
    Rng rng(0xB0D4);
    Svf res1(720.0, 7.0), res2(1650.0, 9.0), res3(2900.0, 5.0);
    Svf rustle(900.0, 0.7), soften(2500.0, 0.7);
    // Time of the next slip in seconds. Starting at 0 makes the first frame slip.
    double next = 0.0;
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        double pulse = 0.0;
        if (t >= next) {
            pulse = 25.0 * (1.0 + 0.5 * rng.Bipolar());
            const double rate = 35.0 + 90.0 * SmoothStep(t / 0.5);
            // The rate climbs from 35 to 125 slips a second, so the mean gap shrinks from about 29
            // ms to 8 ms. The random part varies each gap around that mean and keeps the creak
            // from turning into a steady tone.
            next = t + (1.0 + 0.35 * rng.Bipolar()) / rate;
        }
        // A slip lasts a single frame, hence its large height. This filter and the resonators must
        // also run on the frames where the pulse is zero, since that is when they ring.
        pulse = soften.Low(pulse);
        double s = res1.Band(pulse) + 0.7 * res2.Band(pulse) + 0.4 * res3.Band(pulse);
        s += 0.06 * rustle.Low(rng.Bipolar());
        // The pitch of this groan is the slope of the phase, 95 + 60t, so it rises from 95 to 131
        // Hz over the clip, twice as fast as the 30 in the formula suggests.
        s += 0.08 * Sin2Pi((95.0 + 30.0 * t) * t);
        d[i] = s * SmoothStep(t / 0.06) * (1.0 - SmoothStep((t - 0.48) / 0.12));
    }
    out.FadeEdges(0.002, 0.01);
    return out;
}

Track MakeArrowShot() {
    // The string snaps back (a low, wobbling twang) and the arrow hisses away.
    Track out(1, Frames(0.5), false);
    Rng rng(0xA5B7);
    Svf slap(1200.0, 0.9);
    double phase = 0.0;
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        // The string starts 6% sharp, at about 111 Hz, and settles to 105 Hz, with a slight 9 Hz
        // wobble that fades more slowly.
        const double hz =
            105.0 * (1.0 + 0.06 * Decay(t, 0.02) + 0.01 * Sin2Pi(9.0 * t) * Decay(t, 0.2));
        double h[8];
        Harmonics(phase, 8, h);
        double twang = 0.0;
        // Harmonic k is k times weaker and fades k times faster: 220 ms for the first, 27.5 ms for
        // the eighth. The twang so starts bright and ends as a plain hum.
        for (int k = 1; k <= 8; ++k) twang += h[k - 1] * Decay(t, 0.22 / k) / k;
        d[i] = twang * SmoothStep(t / 0.001) + 1.2 * slap.Band(rng.Bipolar()) * Decay(t, 0.01);
        phase += hz * kDt;
        phase -= static_cast<int64_t>(phase);
    }
    // Has to come after the loop, which assigns the samples and would wipe out anything mixed in
    // earlier. It runs from 0.03 to 0.48 s, inside the 0.5 s track.
    AddWhoosh(out, Frames(0.03), 0.45, 2600.0, 800.0, 1.0, 0.7, 0xA5B8);
    out.FadeEdges(0.0, 0.03);
    return out;
}

Track MakeArrowHit() {
    // A dull thump into straw, then the shaft quivering.
    Track out(1, Frames(0.3), false);
    Rng rng(0xA417);
    Svf straw(650.0, 0.7);
    const Mode modes[] = {{110.0, 70.0, 0.02, 1.0, 0.06}, {260.0, 230.0, 0.01, 0.3, 0.03}};
    double phases[2] = {0.0, 0.0};
    auto& d = out.Channel(0);
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = i * kDt;
        double s = RunModes(modes, 2, phases, t);
        s += 0.8 * straw.Low(rng.Bipolar()) * Decay(t, 0.03);
        // One 17 Hz wobble moves both the phase, by 0.02 of a turn, and the level, between 0.2 and
        // 1, as a shaking shaft would. The 10 ms ramp lets the thump speak first.
        s += 0.18 * Sin2Pi(240.0 * t + 0.02 * Sin2Pi(17.0 * t)) * (0.6 + 0.4 * Sin2Pi(17.0 * t)) *
             Decay(t, 0.09) * SmoothStep(t / 0.01);
        d[i] = s * SmoothStep(t / 0.0006);
    }
    out.FadeEdges(0.0, 0.03);
    return out;
}

Track MakeWind() {
    // Noise through a band that gusts; every slow wobble fits a whole number of times into
    // the loop and the filters run round twice, so the end flows into the start.
    const double seconds = 8.0;
    Track out(2, Frames(seconds), true);
    const int64_t n = out.Frames();
    for (int c = 0; c < 2; ++c) {
        Rng rng(0x3117D + c);
        std::vector<double> noise(static_cast<size_t>(n));
        // The noise is stored so that both passes hear the same samples. Fresh noise in the second
        // pass would leave the filters in a state that doesn't match the loop's start.
        for (double& v : noise) v = rng.Bipolar();
        Svf body, whistle, dark;
        OnePole rumble(140.0);
        auto& d = out.Channel(c);
        // Shifts the gusts between left and right, while the seed gives each side its own noise,
        // so the wind moves across the stereo field.
        const double shift = 0.17 * c;
        for (int pass = 0; pass < 2; ++pass) {
            for (int64_t i = 0; i < n; ++i) {
                const double x = static_cast<double>(i) / n;
                // The swings run 1, 3, 7 and 13 times per loop. A rate such as 2.5 would end half
                // a turn off and jump at the seam. Together they reach 0.53, so the raw value lies
                // between 0.02 and 1.08 and only the lower clamp can act.
                double gust =
                    0.55 + 0.25 * Sin2Pi(x + shift) + 0.15 * Sin2Pi(3.0 * x + 0.3 + shift) +
                    0.08 * Sin2Pi(7.0 * x + 0.6 - shift) + 0.05 * Sin2Pi(13.0 * x + shift);
                gust = Clamp(gust, 0.05, 1.2);
                body.SetCutoff(280.0 + 700.0 * gust, 0.9);
                whistle.SetCutoff(700.0 + 900.0 * gust, 6.0);
                dark.SetCutoff(900.0 + 1800.0 * gust, 0.7);
                // The whistle goes with the square of the gust, so at half strength it has a
                // quarter of its level and comes out only in strong gusts.
                const double s = dark.Low(body.Band(noise[i]) * (0.3 + gust)) +
                                 0.25 * whistle.Band(noise[i]) * gust * gust +
                                 2.0 * rumble.Process(noise[i]) * (0.5 + 0.5 * gust);
                // The first pass only brings the filters to the state they have at the end of the
                // loop. The second starts from there and is the one kept. No edge fade follows, as
                // it would cut a gap at the seam.
                if (pass == 1) d[i] = s;
            }
        }
    }
    return out;
}

}  // namespace darts::soundgen

namespace darts::soundgen {

Track MakeCourseClear() {
    // Out on the range: flute and bells climb a bright D major arpeggio over a plucked chord.
    Track out(1, Frames(2.6), false);
    struct N {
        double at, hold;
        int note;
    };
    static const N kLead[] = {{0.0, 0.12, 74}, {0.14, 0.12, 78}, {0.28, 0.12, 81},
                              {0.42, 0.3, 86}, {0.8, 0.14, 83},  {0.96, 1.1, 86}};
    // The last lead note, at 0.96 s, is also the onset of the plucked chord, bass and cymbal
    // below, so they must move together.
    for (const N& n : kLead) {
        out.Add(Frames(n.at), Flute(MidiToHz(n.note), n.hold, 0.9, 41), 0.45);
        out.Add(Frames(n.at), Bell(MidiToHz(n.note + 12), n.hold, 0.4), 0.14);
    }
    for (int note : {62, 66, 69, 74}) out.Add(Frames(0.96), Pluck(MidiToHz(note), 1.2, 0.7), 0.2);
    out.Add(Frames(0.96), UprightBass(MidiToHz(38), 1.1, 0.8, 42), 0.45);
    out.Add(Frames(0.96), Crash(0.4, 43), 0.12);
    out.AddReverb(0.7, 0.45, 0.3);
    out.FadeEdges(0.0, 0.3);
    return out;
}

Track MakeCourseFailure() {
    // A plucked phrase that steps down and stops short, with a soft low flute.
    Track out(1, Frames(2.2), false);
    static const int kNotes[] = {69, 67, 65, 64};
    for (int i = 0; i < 4; ++i)
        out.Add(Frames(0.3 * i), Pluck(MidiToHz(kNotes[i]), i == 3 ? 1.0 : 0.26, 0.8), 0.45);
    // Flute and bass enter at 0.9 s with the fourth pluck (3 * 0.3). The notes 64, 52 and 40 are
    // the same E in three octaves, so the phrase ends bare, without a chord.
    out.Add(Frames(0.9), Flute(MidiToHz(52), 1.0, 0.6, 44), 0.3);
    out.Add(Frames(0.9), UprightBass(MidiToHz(40), 1.0, 0.7, 45), 0.4);
    out.AddReverb(0.6, 0.45, 0.3);
    out.FadeEdges(0.0, 0.3);
    return out;
}

Track MakeTimeUp() {
    // A referee's whistle: two short blasts and a long one, a warbling tone with breath.
    Track out(1, Frames(1.6), false);
    auto& d = out.Channel(0);
    struct Blast {
        double at, len;
    };
    static const Blast kBlasts[] = {{0.0, 0.16}, {0.26, 0.16}, {0.52, 0.8}};
    uint64_t seed = 46;
    for (int64_t i = 0; i < out.Frames(); ++i) {
        const double t = double(i) * kDt;
        double env = 0;
        // The blasts don't overlap, so at most one sets `env`. It is the smallest of full level, a
        // 15 ms rise and a 30 ms fall: 10 ms before a blast ends it is 0.01 / 0.03, about 0.33.
        for (const Blast& b : kBlasts) {
            if (t >= b.at && t < b.at + b.len)
                env = std::min({1.0, (t - b.at) / 0.015, (b.at + b.len - t) / 0.03});
        }
        if (env <= 0) continue;
        double warble = 1.0 + 0.02 * std::sin(2 * kPi * 38 * t);
        double tone = std::sin(2 * kPi * 2900 * warble * t);
        // A small generator in place. Unsigned overflow wraps by definition, so the sequence is
        // the same on every platform, and it moves on only during blasts.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 31 bits, so the signed value can't be negative and the remainder is 0
        // to 2000. That maps to -1 to 1 in steps of 0.001.
        double noise = double(int64_t(seed >> 33) % 2001 - 1000) / 1000.0;
        d[size_t(i)] += env * (0.55 * tone + 0.12 * noise);
    }
    // The last blast stops at 1.32 s, which leaves 0.28 s of the track for the echo to ring.
    out.AddReverb(0.3, 0.3, 0.2);
    out.FadeEdges(0.0, 0.1);
    return out;
}

}  // namespace darts::soundgen
