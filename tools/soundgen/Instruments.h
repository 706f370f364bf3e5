#pragma once
// The generator's instruments. Each renders one note as a mono sound, from its onset to
// the end of its release; `hold` is how long the key is held, `velocity` 0..1 how hard.
#include <cstdint>

#include "tools/soundgen/Track.h"

namespace darts::soundgen {

// Tine electric piano: two-operator FM with a short metallic ping.
Sound ElectricPiano(double hz, double hold, double velocity);
// Motor-tremolo vibraphone with a soft mallet.
Sound Vibraphone(double hz, double hold, double velocity, uint64_t seed);
// Plucked upright bass: a few decaying harmonics and a finger thump.
Sound UprightBass(double hz, double hold, double velocity, uint64_t seed);
// Nylon-string pluck.
Sound Pluck(double hz, double hold, double velocity);
// Breathy flute with delayed vibrato.
Sound Flute(double hz, double hold, double velocity, uint64_t seed);
// Slow, warm string pad.
Sound Pad(double hz, double hold, double velocity, uint64_t seed);
// Bright inharmonic bell.
Sound Bell(double hz, double hold, double velocity);
// Brass section tone whose brightness follows its loudness; `droop` bends the end down
// by that many semitones (for the sad jingle).
Sound Brass(double hz, double hold, double velocity, double droop = 0.0);

// Drums, tuned for brushes and a soft room.
Sound Kick(double velocity);
Sound BrushTap(double velocity, uint64_t seed);
Sound BrushSwish(double seconds, double velocity, uint64_t seed);
Sound Snare(double velocity, uint64_t seed);
Sound Ride(double velocity, uint64_t seed);
Sound HatChick(double velocity, uint64_t seed);
Sound Crash(double velocity, uint64_t seed);
Sound Shaker(double velocity, uint64_t seed);

}  // namespace darts::soundgen
