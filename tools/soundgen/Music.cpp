/*
 * Builds three looping pieces of background music, for the menu, the match and outdoors, from
 * hand-written chord charts and melodies. Each Make function sets up a Score, which fixes tempo
 * and swing and owns the output track, then passes it in turn to the player functions. A player
 * walks the chart or tune, renders notes with an instrument, turns beats into frames through
 * Score::At and adds the sound to that one track. Most players also draw timing jitter from the
 * Score's single random generator, so reordering the players changes the small timing deviations
 * of the later ones. Reverb comes last, because it works on what has already been mixed.
 */
#include <cmath>
#include <vector>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instruments.h"

namespace darts::soundgen {

namespace {

// Only the bass parts read the quality, through ToneSet. The hand voicings are spelled out note by
// note in the charts, so changing a quality leaves the chords as they were, and the two have to be
// kept in agreement by hand.
enum class Quality { Maj7, Maj6, Dom7, Min7, Dim7, Sus };

// One chord of a chart: how long it lasts, its root for the bass and the hand's voicing.
struct ChordSpan {
    // The players add these up to find where the next chord starts, so a chart's beats must total
    // bars times beats per bar of its Score: 48 for the menu, 64 for the match, 48 outdoors.
    double beats;
    // Semitones above C, so 0 is C, 5 is F and 10 is B flat. BassRoot picks the octave.
    int rootPc;
    Quality quality;
    // MIDI note numbers from low to high; CompPiano rolls them in this order. PickGuitar indexes
    // four of them and PadChords divides by the count less one, so keep four notes per chord.
    std::vector<int> voicing;
};

// A melody note by bar and beat, both counted from 1 as a musician reads them.
struct Note {
    int bar;
    // May be fractional: 2.5 is the offbeat after beat two, which Score::At then delays by the
    // swing.
    double beat;
    double beats;
    // A capital letter A to G, optional # or b signs, then a single octave digit, as NoteNumber
    // reads it.
    const char* name;
};

// A comping hit inside a chord: beat offset, length in beats, velocity.
struct Hit {
    // `at` counts from the start of the chord, not of the bar, so a hit in a two-beat pattern
    // should start before 2.0 or it lands in the next chord.
    double at, beats, velocity;
};

// Turns a name into a MIDI number with C4 as 60. "Bb4" starts from B = 11, the flat makes it 10,
// and 12 * (4 + 1) + 10 gives 70. The octave digit is taken as it is, without a check.
int NoteNumber(const char* name) {
    static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const int letter = name[0] - 'A';
    // A name that doesn't start with a capital A to G falls back to middle C instead of indexing
    // outside the table.
    if (letter < 0 || letter > 6) return 60;
    int pc = kPc[letter];
    int i = 1;
    // Accidentals add up, and pc may leave 0..11 without harm: it is added to the octave's base,
    // so Cb4 gives 59, the same key as B3.
    for (; name[i] == '#' || name[i] == 'b'; ++i) pc += name[i] == '#' ? 1 : -1;
    const int octave = name[i] - '0';
    return 12 * (octave + 1) + pc;
}

// Semitones above the root. The names give the slot in a bass line rather than the exact interval:
// ToneSet puts the sixth in `seventh` for Maj6 and the fourth in `third` for Sus.
struct Tones {
    int third, fifth, seventh;
};

Tones ToneSet(Quality q) {
    switch (q) {
        case Quality::Maj7:
            return {4, 7, 11};
        case Quality::Maj6:
            return {4, 7, 9};
        case Quality::Dom7:
            return {4, 7, 10};
        case Quality::Min7:
            return {3, 7, 10};
        case Quality::Dim7:
            return {3, 6, 9};
        case Quality::Sus:
            return {5, 7, 10};
    }
    // Reached only by a value outside the enumerators; it is then treated as a dominant seventh.
    return {4, 7, 10};
}

// The bass plays every root between A1 and G#2, the sweet spot of an upright.
int BassRoot(int pc) {
    // C++ keeps the sign of a negative remainder, hence the added 12 and second modulo. For C, (0
    // - 9) % 12 is -9, which becomes 3 and gives 36; for G sharp, -1 becomes 11 and gives 44.
    return 33 + ((pc - 9) % 12 + 12) % 12;
}

// Time grid of one loop: tempo, metre and swing, and the track it all goes into.
class Score {
public:
    // The track is sized to the exact loop length: 12 bars of 4 beats at 90 bpm are 48 * 60 / 90 =
    // 32 seconds. Since `out` can't grow with the chart, a longer chart needs a higher bar count
    // here.
    Score(double bpm_, int beatsPerBar_, int bars_, double swing_, uint64_t seed)
        : bpm(bpm_),
          beatsPerBar(beatsPerBar_),
          bars(bars_),
          swing(swing_),
          rng(seed),
          out(2, Frames(bars_ * beatsPerBar_ * 60.0 / bpm_), true) {}

    double BeatSeconds() const { return 60.0 / bpm; }
    double TotalBeats() const { return static_cast<double>(bars * beatsPerBar); }
    double LoopSeconds() const { return TotalBeats() * BeatSeconds(); }
    int BeatsPerBar() const { return beatsPerBar; }
    // Hands out the score's own track, so what a player adds or mixes in is heard by the calls
    // that follow.
    Track& Out() { return out; }
    // The same generator that At uses for jitter; an extra draw here shifts the later ones.
    Rng& Random() { return rng; }

    // Frame of a beat counted from the loop's start: the offbeat eighth comes late by the
    // swing, and a player is never exactly on the grid.
    int64_t At(double beat, double jitterMs = 0.0) {
        // The beat is split so that only the part within it is warped and whole beats stay on the
        // grid. The first half is stretched to `swing` and the second squeezed into the rest: with
        // swing 0.64, 0.25 becomes 0.32, 0.5 becomes 0.64 and 0.75 becomes 0.82. A swing of 0.5
        // changes nothing.
        const double whole = std::floor(beat);
        const double frac = beat - whole;
        const double warped =
            frac < 0.5 ? frac * swing / 0.5 : swing + (frac - 0.5) * (1.0 - swing) / 0.5;
        // Without jitter no random number is drawn, so exact placements leave the sequence
        // untouched. The offset is in milliseconds, turned to seconds here, and the result isn't
        // clamped: jitter on beat 0 can point just before the loop's start.
        const double jitter = jitterMs > 0.0 ? rng.Range(-jitterMs, jitterMs) * 0.001 : 0.0;
        return Frames((whole + warped) * BeatSeconds() + jitter);
    }
    // Gives beats from the loop's start, as At expects: in 4/4, bar 2 beat 2.5 is 4 + 1.5 = 5.5.
    double BarBeat(int bar, double beat) const { return (bar - 1) * beatsPerBar + (beat - 1.0); }

    // A frequency near `hz` that fits a whole number of times into the loop.
    double LoopRate(double hz) const {
        // Rounds to whole cycles so that a modulation ends the loop in the phase it began with and
        // the seam isn't heard. For 4.2 Hz over 32 seconds, 134.4 cycles become 134, or 4.1875 Hz.
        // At least one cycle is kept, so the rate is never zero.
        const double cycles = std::floor(hz * LoopSeconds() + 0.5);
        return (cycles < 1.0 ? 1.0 : cycles) / LoopSeconds();
    }

private:
    double bpm;
    int beatsPerBar;
    int bars;
    // Where in the beat the offbeat eighth falls, as a fraction: 0.5 is straight, larger is later.
    // It has to stay between 0 and 1 for At to keep notes in order.
    double swing;
    Rng rng;
    Track out;
};

// Drums scale linearly with velocity, so each piece is rendered once per variation and
// mixed in at the velocity's gain; a few variations keep repeats from sounding stamped.
class DrumKit {
public:
    // Num is the count that sizes the arrays, so it stays last and isn't a piece to ask for. A
    // piece's position also enters its seed, so inserting one in the middle changes the sound of
    // those after it.
    enum class Piece { Kick, Tap, Swish, Snare, Ride, Hat, Crash, Shaker, Num };
    explicit DrumKit(double swishSeconds_) : swishSeconds(swishSeconds_) {}

    // Cycles through the variations of a piece and renders each on first use. The reference points
    // into the kit's cache, so it lasts only as long as the kit. Sounds are rendered at velocity
    // 1, and the caller puts the real velocity into the mixing gain.
    const Sound& Get(Piece piece) {
        const int p = static_cast<int>(piece);
        const int v = next[p]++ % kVariants;
        Sound& s = cache[p][v];
        if (s.empty()) {
            // Sixteen seeds are set aside per piece and four are used, so no two pieces share one.
            // The seeds are fixed, which makes each kit render the same variations.
            const uint64_t seed = 0xD7000 + p * 16 + v;
            switch (piece) {
                case Piece::Kick:
                    // Kick takes no seed, so its variations are all requested with identical
                    // arguments.
                    s = Kick(1.0);
                    break;
                case Piece::Tap:
                    s = BrushTap(1.0, seed);
                    break;
                case Piece::Swish:
                    s = BrushSwish(swishSeconds, 1.0, seed);
                    break;
                case Piece::Snare:
                    s = Snare(1.0, seed);
                    break;
                case Piece::Ride:
                    s = Ride(1.0, seed);
                    break;
                case Piece::Hat:
                    s = HatChick(1.0, seed);
                    break;
                case Piece::Crash:
                    s = Crash(1.0, seed);
                    break;
                default:
                    s = Shaker(1.0, seed);
                    break;
            }
        }
        return s;
    }

private:
    static constexpr int kVariants = 4;
    static constexpr int kPieces = static_cast<int>(Piece::Num);
    // Only the Swish piece uses this; kits that never ask for it are built with 0.
    double swishSeconds;
    int next[kPieces] = {};
    Sound cache[kPieces][kVariants];
};

using Piece = DrumKit::Piece;

// Walking bass: root on the chord, chord tones between, a half step into the next root.
void WalkBass(Score& score, const std::vector<ChordSpan>& chart, double gain, uint64_t seed) {
    // A generator of its own chooses notes and accents, so the bass line depends on the chart and
    // this seed, not on what played before. Only the jitter comes from the score.
    Rng pick(seed);
    double beat = 0.0;
    for (size_t c = 0; c < chart.size(); ++c) {
        const ChordSpan& chord = chart[c];
        // The last chord wraps round to the first, so the final approach note leads back into the
        // start of the loop.
        const ChordSpan& next = chart[(c + 1) % chart.size()];
        const Tones tones = ToneSet(chord.quality);
        const int root = BassRoot(chord.rootPc);
        const int nextRoot = BassRoot(next.rootPc);
        std::vector<int> line{root};
        // One note falls on each beat. A four-beat chord gets root, two inner notes and the
        // approach; a two-beat chord gets only root and approach. Other lengths would leave gaps
        // or overlap the next chord.
        if (chord.beats >= 4.0) {
            switch (static_cast<int>(pick.Uniform() * 4.0)) {
                case 0:
                    line.push_back(root + tones.third);
                    line.push_back(root + tones.fifth);
                    break;
                case 1:
                    line.push_back(root + tones.fifth);
                    line.push_back(root + tones.seventh);
                    break;
                case 2:
                    line.push_back(root + 2);
                    line.push_back(root + tones.third);
                    break;
                default:
                    line.push_back(root + 12);
                    line.push_back(root + tones.fifth);
                    break;
            }
        }
        const int last = line.back();
        line.push_back(nextRoot == root ? root + tones.fifth
                                        : (last > nextRoot ? nextRoot + 1 : nextRoot - 1));
        for (size_t i = 0; i < line.size(); ++i) {
            const double velocity = (i == 0 ? 0.9 : 0.72) + 0.06 * pick.Bipolar();
            // The seed is built from the chord's position and the note's index. Chords are at
            // least two beats, hence 16 seeds, apart and have at most four notes, so no two notes
            // of the bass line share one.
            const Sound note = UprightBass(MidiToHz(line[i]), 0.9 * score.BeatSeconds(), velocity,
                                           seed * 131 + static_cast<uint64_t>(beat * 8 + i));
            score.Out().Add(score.At(beat + i, 6.0), note, gain, 0.0);
        }
        beat += chord.beats;
    }
}

// Electric piano comping: a pattern per bar, each chord rolled a few milliseconds upward,
// the whole piano swaying left and right like an amp tremolo.
void CompPiano(Score& score, const std::vector<ChordSpan>& chart,
               const std::vector<std::vector<Hit>>& whole,
               const std::vector<std::vector<Hit>>& half, double gain, double pan) {
    // The piano gets its own track, as long as the score's, so that the tremolo sways it alone
    // before it is mixed in.
    Track piano(2, score.Out().Frames(), true);
    double beat = 0.0;
    for (const ChordSpan& chord : chart) {
        // The pattern follows the bar number, so two half-bar chords in one bar share the same
        // pattern. The list in use must not be empty, as its size is the divisor.
        const int bar = static_cast<int>(beat / score.BeatsPerBar());
        const auto& patterns = chord.beats >= 4.0 ? whole : half;
        const auto& pattern = patterns[static_cast<size_t>(bar) % patterns.size()];
        for (const Hit& hit : pattern) {
            // Timing is drawn once per hit, not per note, so jitter moves the chord as a whole and
            // the upward roll keeps its order.
            const int64_t at = score.At(beat + hit.at, 8.0);
            for (size_t n = 0; n < chord.voicing.size(); ++n) {
                const double velocity = hit.velocity * (0.9 + 0.1 * score.Random().Uniform());
                const Sound note = ElectricPiano(MidiToHz(chord.voicing[n]),
                                                 hit.beats * score.BeatSeconds(), velocity);
                // Four notes start 0, 6, 12 and 18 ms after the hit and are panned from 0.12 left
                // to 0.12 right of the piano's place.
                piano.Add(at + Frames(0.006 * n), note, gain, pan + 0.08 * (n - 1.5));
            }
        }
        beat += chord.beats;
    }
    // LoopRate makes the sway complete whole cycles, so it joins up where the loop repeats.
    piano.Tremolo(score.LoopRate(4.2), 0.3);
    score.Out().Mix(piano, 1.0);
}

// Soft string pad holding each chord, notes spread across the stereo field.
void PadChords(Score& score, const std::vector<ChordSpan>& chart, double gain) {
    double beat = 0.0;
    for (size_t c = 0; c < chart.size(); ++c) {
        const ChordSpan& chord = chart[c];
        for (size_t n = 0; n < chord.voicing.size(); ++n) {
            const Sound note = Pad(MidiToHz(chord.voicing[n]), chord.beats * score.BeatSeconds(),
                                   0.7, 400 + c * 8 + n);
            // Placed without jitter, as the slow pad gains nothing from it. Four notes are panned
            // at -0.5, -0.17, 0.17 and 0.5.
            score.Out().Add(score.At(beat), note, gain,
                            -0.5 + n * (1.0 / (chord.voicing.size() - 1)));
        }
        beat += chord.beats;
    }
}

enum class Voice { Vibes, Flute };

// Places each note by its own bar and beat, so rests need no entry and the order of the list
// affects only seeds and random draws. Notes are held for 92% of their length, which leaves a
// small gap for phrasing.
void PlayMelody(Score& score, const std::vector<Note>& tune, Voice voice, double gain, double pan) {
    uint64_t seed = 900;
    for (const Note& n : tune) {
        const double hz = MidiToHz(NoteNumber(n.name));
        const double hold = n.beats * score.BeatSeconds() * 0.92;
        // Longer notes are leant on a little; quick ones are lighter.
        const double velocity =
            Clamp(0.58 + 0.08 * n.beats, 0.5, 0.8) + 0.05 * score.Random().Bipolar();
        const Sound note = voice == Voice::Vibes ? Vibraphone(hz, hold, velocity, ++seed)
                                                 : Flute(hz, hold, velocity, ++seed);
        score.Out().Add(score.At(score.BarBeat(n.bar, n.beat), 5.0), note, gain, pan);
    }
}

// Quiet brushed kit: ride pattern, taps on two and four, a stirring swish on every beat.
void BrushKit(Score& score, double gain) {
    const int beats = static_cast<int>(score.TotalBeats());
    // A swish lasts 1.3 beats, longer than the gap to the next one, so the strokes overlap into a
    // continuous stir.
    DrumKit kit(1.3 * score.BeatSeconds());
    Track& out = score.Out();
    for (int b = 0; b < beats; ++b) {
        const int inBar = b % score.BeatsPerBar();
        const bool back = inBar % 2 == 1;
        // In these products the factor after `gain` is the level of the piece and the last one the
        // velocity. Swishes alternate sides, left on beats one and three, right on two and four.
        out.Add(score.At(b, 3.0), kit.Get(Piece::Swish), gain * 0.35 * 0.45, back ? 0.3 : -0.3);
        out.Add(score.At(b, 4.0), kit.Get(Piece::Ride), gain * 0.3 * (back ? 0.6 : 0.48), 0.4);
        if (back) {
            out.Add(score.At(b + 0.5, 4.0), kit.Get(Piece::Ride), gain * 0.3 * 0.32, 0.4);
            out.Add(score.At(b, 4.0), kit.Get(Piece::Tap), gain * 0.55 * 0.75, -0.15);
            out.Add(score.At(b, 3.0), kit.Get(Piece::Hat), gain * 0.35 * 0.5, 0.25);
        }
        if (inBar == 0 || inBar == 2)
            out.Add(score.At(b, 3.0), kit.Get(Piece::Kick), gain * 0.9 * (inBar == 0 ? 0.6 : 0.4),
                    0.0);
        // A ghost tap pushes into each new bar now and then.
        if (inBar == 3 && (b / score.BeatsPerBar()) % 2 == 1) {
            // Falls on the offbeat after beat four of bars 2, 4, 6 and so on, counted from 1.
            out.Add(score.At(b + 0.5, 4.0), kit.Get(Piece::Tap), gain * 0.5 * 0.35, -0.15);
        }
    }
}

// Sticks on the kit for the match: busier ride, snare backbeat, a fill every eight bars.
void SwingKit(Score& score, double gain) {
    const int beats = static_cast<int>(score.TotalBeats());
    const int barBeats = score.BeatsPerBar();
    DrumKit kit(0.0);
    Track& out = score.Out();
    for (int b = 0; b < beats; ++b) {
        const int inBar = b % barBeats;
        const int bar = b / barBeats;
        const bool back = inBar % 2 == 1;
        // Beats three and four of bars 8, 16 and so on. The backbeat snare and hat give way to the
        // fill there, while ride and kick carry on.
        const bool fill = bar % 8 == 7 && inBar >= 2;
        out.Add(score.At(b, 3.0), kit.Get(Piece::Ride), gain * 0.3 * (back ? 0.62 : 0.5), 0.4);
        out.Add(score.At(b + 0.5, 3.0), kit.Get(Piece::Ride), gain * 0.3 * 0.34, 0.4);
        if (back && !fill) {
            out.Add(score.At(b, 3.0), kit.Get(Piece::Snare), gain * 0.45 * 0.7, -0.12);
            out.Add(score.At(b, 3.0), kit.Get(Piece::Hat), gain * 0.35 * 0.6, 0.25);
        }
        if (inBar == 0 || inBar == 2)
            out.Add(score.At(b, 3.0), kit.Get(Piece::Kick), gain * 0.9 * 0.8, 0.0);
        // An extra kick after beat two of every fourth bar.
        if (inBar == 1 && bar % 4 == 3)
            out.Add(score.At(b + 0.5, 3.0), kit.Get(Piece::Kick), gain * 0.9 * 0.55, 0.0);
        if (!back && !fill && inBar == 2 && bar % 2 == 0) {
            out.Add(score.At(b + 0.5, 3.0), kit.Get(Piece::Snare), gain * 0.4 * 0.25, -0.12);
        }
        if (fill) {
            // Triplets building up through the last two beats of the phrase.
            for (int s = 0; s < 3; ++s) {
                // Each stroke is louder than the one before: 0.45, 0.53, 0.61 on beat three, then
                // 0.81, 0.89 and 0.97, which is capped at 0.9.
                const double velocity = Clamp(0.45 + 0.36 * (inBar - 2) + 0.08 * s, 0.3, 0.9);
                out.Add(score.At(b + s / 3.0, 2.0), kit.Get(Piece::Snare), gain * 0.4 * velocity,
                        -0.3 + 0.25 * s);
            }
        }
    }
    // Crashes open the loop and bar 9, each right after a fill, since the loop comes round from
    // the fill in bar 16. They sit exactly on the grid.
    out.Add(score.At(0.0), kit.Get(Piece::Crash), gain * 0.2 * 0.5, 0.5);
    out.Add(score.At(8.0 * barBeats), kit.Get(Piece::Crash), gain * 0.2 * 0.4, -0.4);
}

// Lounge voicings in F: rootless four-note hands moving by step.
std::vector<ChordSpan> MenuChart() {
    using Q = Quality;
    // Each row is beats, root, quality and voicing. The first is four beats of F with A, C, E and
    // G in the hand, leaving the root to the bass.
    return {
        {4, 5, Q::Maj7, {57, 60, 64, 67}}, {4, 2, Q::Min7, {57, 60, 64, 65}},
        {4, 7, Q::Min7, {57, 58, 62, 65}}, {4, 0, Q::Dom7, {57, 58, 62, 64}},
        {2, 9, Q::Min7, {57, 60, 64, 67}}, {2, 2, Q::Dom7, {57, 60, 63, 66}},
        {4, 7, Q::Min7, {57, 58, 62, 65}}, {2, 10, Q::Maj7, {57, 60, 62, 65}},
        {2, 3, Q::Dom7, {55, 58, 61, 65}}, {2, 9, Q::Min7, {55, 60, 64, 67}},
        {2, 2, Q::Dom7, {54, 57, 60, 64}}, {4, 7, Q::Min7, {53, 57, 58, 62}},
        {4, 0, Q::Dom7, {52, 57, 58, 62}}, {2, 5, Q::Maj7, {52, 57, 60, 67}},
        {2, 2, Q::Min7, {53, 57, 60, 64}}, {2, 7, Q::Min7, {53, 57, 58, 62}},
        {2, 0, Q::Dom7, {52, 57, 58, 61}},
    };
}

// Notes may cross a bar line, as the E5 on beat four of bar 1 does; its length runs half a beat
// into bar 2.
std::vector<Note> MenuTune() {
    return {
        {1, 2.5, 0.5, "A4"}, {1, 3, 1, "C5"},    {1, 4, 1.5, "E5"},    {2, 2, 0.5, "D5"},
        {2, 2.5, 0.5, "C5"}, {2, 3, 1.5, "A4"},  {3, 1.5, 0.5, "Bb4"}, {3, 2, 1, "A4"},
        {3, 3, 1, "G4"},     {3, 4, 1, "F4"},    {4, 1, 2, "E4"},      {4, 3, 1, "G4"},
        {4, 4.5, 0.5, "A4"}, {5, 1, 1, "C5"},    {5, 2, 1, "E5"},      {5, 3, 1, "Eb5"},
        {5, 4, 1, "C5"},     {6, 1, 2.5, "Bb4"}, {6, 4, 0.5, "A4"},    {6, 4.5, 0.5, "D5"},
        {7, 1, 1, "D5"},     {7, 2, 1, "C5"},    {7, 3, 0.5, "Bb4"},   {7, 3.5, 1.5, "Db5"},
        {8, 1, 2, "C5"},     {8, 3, 1, "A4"},    {8, 4, 1, "F#4"},     {9, 1, 3, "G4"},
        {9, 4.5, 0.5, "A4"}, {10, 1, 1, "Bb4"},  {10, 2, 0.5, "A4"},   {10, 2.5, 1.5, "G4"},
        {10, 4, 1, "E4"},    {11, 1, 2, "F4"},   {11, 3, 1, "A4"},     {11, 4, 1, "C5"},
        {12, 1, 1, "Bb4"},   {12, 2, 1, "A4"},   {12, 3, 1, "G4"},     {12, 4, 1, "E4"},
    };
}

// Rhythm changes in B flat: a turnaround, a bridge-like lift through E diminished, home.
std::vector<ChordSpan> MatchChart() {
    using Q = Quality;
    // Voicings that return several times are named once, so an edit here changes each place they
    // are used.
    const std::vector<int> bb{55, 60, 62, 65}, g7{53, 56, 59, 64}, cm{55, 58, 62, 63},
        f13{55, 57, 62, 63};
    return {
        {4, 10, Q::Maj6, bb},
        {4, 7, Q::Dom7, g7},
        {4, 0, Q::Min7, cm},
        {4, 5, Q::Dom7, f13},
        {4, 2, Q::Min7, {53, 57, 60, 64}},
        {4, 7, Q::Dom7, g7},
        {4, 0, Q::Min7, cm},
        {4, 5, Q::Dom7, f13},
        {4, 3, Q::Maj7, {55, 58, 62, 65}},
        {4, 4, Q::Dim7, {55, 58, 61, 64}},
        {4, 2, Q::Min7, {53, 57, 60, 62}},
        {4, 7, Q::Dom7, g7},
        {4, 0, Q::Min7, cm},
        {4, 5, Q::Dom7, f13},
        {2, 10, Q::Maj6, bb},
        {2, 7, Q::Dom7, g7},
        {2, 0, Q::Min7, cm},
        {2, 5, Q::Dom7, f13},
    };
}

// Runs over the same 16 bars as MatchChart; a change of harmony in one needs a matching look at
// the other.
std::vector<Note> MatchTune() {
    return {
        {1, 1, 0.5, "D5"},    {1, 1.5, 0.5, "F5"},  {1, 2, 1, "G5"},      {1, 3.5, 0.5, "F5"},
        {1, 4, 1, "D5"},      {2, 1.5, 0.5, "D5"},  {2, 2, 0.5, "F5"},    {2, 2.5, 1.5, "Ab5"},
        {2, 4, 1, "G5"},      {3, 1, 1.5, "Eb5"},   {3, 2.5, 0.5, "D5"},  {3, 3, 0.5, "C5"},
        {3, 3.5, 0.5, "Bb4"}, {3, 4, 1, "G4"},      {4, 1, 0.5, "A4"},    {4, 1.5, 0.5, "C5"},
        {4, 2, 1, "D5"},      {4, 3.5, 1.5, "Eb5"}, {5, 1, 1, "D5"},      {5, 2, 0.5, "C5"},
        {5, 2.5, 0.5, "A4"},  {5, 3, 2, "F5"},      {6, 1, 0.5, "F5"},    {6, 1.5, 0.5, "E5"},
        {6, 2, 0.5, "F5"},    {6, 2.5, 0.5, "D5"},  {6, 3, 1, "B4"},      {6, 4, 1, "D5"},
        {7, 1, 1, "Eb5"},     {7, 2, 1, "G5"},      {7, 3, 0.5, "F5"},    {7, 3.5, 0.5, "Eb5"},
        {7, 4, 1, "D5"},      {8, 1, 2.5, "C5"},    {8, 4, 0.5, "F4"},    {8, 4.5, 0.5, "A4"},
        {9, 1, 1, "Bb4"},     {9, 2, 0.5, "D5"},    {9, 2.5, 1.5, "G5"},  {9, 4, 1, "F5"},
        {10, 1, 1, "Db5"},    {10, 2, 0.5, "Bb4"},  {10, 2.5, 0.5, "G4"}, {10, 3, 1, "E5"},
        {10, 4, 1, "Db5"},    {11, 1, 2, "D5"},     {11, 3, 0.5, "F5"},   {11, 3.5, 0.5, "A5"},
        {11, 4, 1, "Bb5"},    {12, 1, 1.5, "Ab5"},  {12, 2.5, 0.5, "G5"}, {12, 3, 0.5, "F5"},
        {12, 3.5, 0.5, "D5"}, {12, 4, 1, "B4"},     {13, 1, 1, "C5"},     {13, 2, 0.5, "Eb5"},
        {13, 2.5, 0.5, "G5"}, {13, 3, 1, "Bb5"},    {13, 4, 1, "G5"},     {14, 1, 1, "A5"},
        {14, 2, 0.5, "G5"},   {14, 2.5, 0.5, "F5"}, {14, 3, 1, "Eb5"},    {14, 4, 1, "C5"},
        {15, 1, 1.5, "D5"},   {15, 2.5, 0.5, "C5"}, {15, 3, 1, "B4"},     {15, 4, 1, "D5"},
        {16, 1, 1, "Eb5"},    {16, 2, 1, "C5"},     {16, 3, 1, "A4"},     {16, 4, 1, "C5"},
    };
}

// Open voicings in D around a common A on top, for a still, outdoor air.
std::vector<ChordSpan> OutdoorChart() {
    using Q = Quality;
    // Twelve chords of one bar each. MakeOutdoorMusic relies on the four-beat length, as it puts a
    // second bass note two beats into each chord.
    return {
        {4, 2, Q::Maj7, {57, 61, 64, 66}},  {4, 11, Q::Min7, {57, 62, 64, 66}},
        {4, 7, Q::Maj7, {57, 59, 62, 66}},  {4, 9, Q::Sus, {57, 62, 64, 67}},
        {4, 2, Q::Maj7, {57, 61, 64, 66}},  {4, 6, Q::Min7, {57, 61, 64, 69}},
        {4, 7, Q::Maj7, {57, 59, 62, 66}},  {4, 4, Q::Min7, {55, 59, 62, 66}},
        {4, 11, Q::Min7, {57, 61, 62, 66}}, {4, 7, Q::Maj7, {55, 59, 62, 66}},
        {4, 4, Q::Min7, {55, 59, 62, 64}},  {4, 9, Q::Sus, {55, 62, 64, 69}},
    };
}

// Bars 1 and 5 have no entries, which leaves the guitar and pad alone there.
std::vector<Note> OutdoorTune() {
    return {
        {2, 1, 1.5, "F#5"},   {2, 2.5, 0.5, "E5"}, {2, 3, 2, "D5"},    {3, 1, 1, "B4"},
        {3, 2, 1, "D5"},      {3, 3, 2, "E5"},     {4, 1, 3.5, "A4"},  {6, 1, 1.5, "C#5"},
        {6, 2.5, 0.5, "E5"},  {6, 3, 2, "F#5"},    {7, 1, 1, "A5"},    {7, 2, 1, "F#5"},
        {7, 3, 1, "E5"},      {7, 4, 1, "D5"},     {8, 1, 2, "E5"},    {8, 3, 1.5, "B4"},
        {9, 1, 2, "D5"},      {9, 3, 1, "C#5"},    {9, 4, 1, "B4"},    {10, 1, 2.5, "D5"},
        {10, 3.5, 0.5, "E5"}, {10, 4, 1, "F#5"},   {11, 1, 1.5, "G5"}, {11, 2.5, 0.5, "F#5"},
        {11, 3, 2, "E5"},     {12, 1, 2, "E5"},    {12, 3, 2, "D5"},
    };
}

// Finger-picked guitar: bass note, then the chord's tones up and down in eighths.
void PickGuitar(Score& score, const std::vector<ChordSpan>& chart, double gain, double pan) {
    // Indexes into `strings`: 0 is the bass note, 1 to 4 the voicing from low to high. The opening
    // chord, with strings 50, 57, 61, 64 and 66, is played as 50, 61, 64, 66, 57, 64, 66, 61.
    static const int kPattern[] = {0, 2, 3, 4, 1, 3, 4, 2};
    double beat = 0.0;
    for (const ChordSpan& chord : chart) {
        // An octave above the upright's register, so the guitar's low note doesn't sit on top of
        // the bass.
        std::vector<int> strings{BassRoot(chord.rootPc) + 12};
        for (int v : chord.voicing) strings.push_back(v);
        const int steps = static_cast<int>(chord.beats * 2.0);
        for (int s = 0; s < steps; ++s) {
            const int string = kPattern[s % 8];
            const double velocity = (s == 0 ? 0.75 : 0.55) + 0.05 * score.Random().Bipolar();
            // Each string is held for 1.6 beats while plucks come every half beat, so the notes
            // ring into one another like a held chord.
            const Sound note =
                Pluck(MidiToHz(strings[string]), 1.6 * score.BeatSeconds(), velocity);
            score.Out().Add(score.At(beat + 0.5 * s, 5.0), note, gain, pan + 0.1 * (string - 2));
        }
        beat += chord.beats;
    }
}

}  // namespace

Track MakeMenuMusic() {
    // A relaxed 90 bpm with the offbeat at 0.64 of the beat, close to a triplet feel. Chart, tune
    // and comping patterns all count in these 4/4 bars.
    Score score(90.0, 4, 12, 0.64, 0x3E1);
    const auto chart = MenuChart();
    const std::vector<std::vector<Hit>> whole = {
        {{0.0, 1.4, 0.6}, {2.5, 1.2, 0.5}},
        {{1.5, 1.0, 0.55}, {3.0, 0.9, 0.5}},
        {{0.0, 2.8, 0.6}, {3.5, 0.4, 0.45}},
        {{0.0, 0.9, 0.6}, {1.5, 0.4, 0.45}, {2.5, 1.3, 0.5}},
    };
    const std::vector<std::vector<Hit>> half = {{{0.0, 1.4, 0.6}}, {{0.5, 1.2, 0.55}}};
    CompPiano(score, chart, whole, half, 0.16, -0.15);
    WalkBass(score, chart, 0.55, 0x3E2);
    PlayMelody(score, MenuTune(), Voice::Vibes, 0.38, 0.25);
    BrushKit(score, 0.5);
    // Has to follow the players: what is added later would stay dry.
    score.Out().AddReverb(0.6, 0.5, 0.25);
    // Out returns a reference into the local score, so the track is copied to the caller here.
    return score.Out();
}

Track MakeMatchMusic() {
    // 16 bars of 4 beats at 120 bpm make 32 seconds. SwingKit's second crash needs at least nine
    // bars, and its fill in bar 16 leads back to the top.
    Score score(120.0, 4, 16, 0.6, 0x6A1);
    const auto chart = MatchChart();
    const std::vector<std::vector<Hit>> whole = {
        {{0.0, 0.6, 0.65}, {1.5, 0.4, 0.55}},
        {{0.5, 0.35, 0.55}, {2.5, 0.4, 0.6}},
        {{1.0, 0.5, 0.6}, {2.5, 0.4, 0.5}, {3.5, 0.4, 0.55}},
        {{0.0, 0.6, 0.65}, {1.5, 0.4, 0.5}, {3.0, 0.5, 0.55}},
    };
    // A single pattern for half-bar chords, so in the closing turnaround each chord is played
    // alike.
    const std::vector<std::vector<Hit>> half = {{{0.0, 0.8, 0.6}, {1.5, 0.4, 0.5}}};
    CompPiano(score, chart, whole, half, 0.15, -0.2);
    WalkBass(score, chart, 0.6, 0x6A2);
    PlayMelody(score, MatchTune(), Voice::Vibes, 0.32, 0.25);
    SwingKit(score, 0.55);
    score.Out().AddReverb(0.5, 0.45, 0.18);
    return score.Out();
}

Track MakeOutdoorMusic() {
    // Swing 0.5 keeps the eighths straight, which suits the even picking and shaker; 48 beats at
    // 80 bpm last 36 seconds.
    Score score(80.0, 4, 12, 0.5, 0x0D1);
    const auto chart = OutdoorChart();
    PadChords(score, chart, 0.1);
    PickGuitar(score, chart, 0.22, -0.2);
    PlayMelody(score, OutdoorTune(), Voice::Flute, 0.3, 0.2);
    double beat = 0.0;
    uint64_t seed = 0xD00;
    for (const ChordSpan& chord : chart) {
        const int root = BassRoot(chord.rootPc);
        const Tones tones = ToneSet(chord.quality);
        // Two long bass notes per chord, the root and then the fifth two beats later: D gives 38
        // and 45. Each is held for 1.8 beats, just short of the next.
        score.Out().Add(score.At(beat, 4.0),
                        UprightBass(MidiToHz(root), 1.8 * score.BeatSeconds(), 0.6, ++seed), 0.4);
        score.Out().Add(
            score.At(beat + 2.0, 4.0),
            UprightBass(MidiToHz(root + tones.fifth), 1.8 * score.BeatSeconds(), 0.5, ++seed), 0.4);
        beat += chord.beats;
    }
    DrumKit kit(0.0);
    // Steps in eighths, 96 for the 48 beats, with the ones on the beat stronger than those
    // between.
    for (int e = 0; e < static_cast<int>(score.TotalBeats() * 2); ++e) {
        const double velocity = e % 2 == 0 ? 0.5 : 0.3;
        score.Out().Add(score.At(e * 0.5, 6.0), kit.Get(Piece::Shaker), 0.08 * velocity, 0.5);
    }
    score.Out().AddReverb(0.85, 0.5, 0.35);
    return score.Out();
}

}  // namespace darts::soundgen
