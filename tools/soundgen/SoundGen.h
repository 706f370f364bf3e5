#pragma once
// The game's sound generator: the list of clips it makes, their final level, and the WAV
// files it writes. Output is identical byte for byte on every run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/Track.h"

namespace darts::soundgen {

enum class ClipKind { Effect, Ambience, Music };

// One clip the game can play, by the name it is registered under.
struct ClipSpec {
    const char* name;
    ClipKind kind;
    int channels;
    double seconds;  // intended length; loops come out as a whole number of bars
    const char* about;
};

// 16-bit samples, interleaved by channel.
struct Pcm {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Highest sample magnitude any clip may reach (−3 dBFS, with a little room for rounding).
constexpr double kPeakCeiling = 0.7071;
// Level every effect is brought to, and the music, in dB of the loudness measure below.
constexpr double kEffectLoudnessDb = -15.0;
constexpr double kMusicLoudnessDb = -21.0;

const std::vector<ClipSpec>& Clips();
// The clip registered under `name`, or nullptr.
const ClipSpec* FindClip(const std::string& name);

// Renders a clip at its final level. An unknown name logs and gives one frame of silence.
Pcm Render(const std::string& name);
// Renders every clip, in the order of Clips(), side by side on all cores.
std::vector<Pcm> RenderAll();
// Loudness in dB: the signal is weighted like the ear (low cut, presence lift) and its mean
// square is taken over the loudest 100 ms for one-shots, over the whole loop for loops.
double Loudness(const Track& track);
// Brings a track to its kind's loudness, never past the peak ceiling.
void Level(Track& track, ClipKind kind);
Pcm ToPcm(const Track& track);
Track FromPcm(const Pcm& pcm, bool loop);

std::vector<uint8_t> EncodeWav(const Pcm& pcm);
// Writes every clip as outDir/Sound/<name>.wav. On failure logs to stderr and returns false.
bool WriteAll(const std::filesystem::path& outDir);

}  // namespace darts::soundgen
