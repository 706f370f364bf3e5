#pragma once
// A clip while it is being built: one or two channels of real-valued samples. A loop
// track is circular: whatever is written past its end rings on from its start, which is
// what makes music and ambience loops seamless.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace darts::soundgen {

using Sound = std::vector<double>;

// Frames in a stretch of seconds at the generator's sample rate.
int64_t Frames(double seconds);

class Track {
public:
    Track(int channels, int64_t frames, bool loop);
    int Channels() const { return channels; }
    int64_t Frames() const { return frames; }
    bool Loop() const { return loop; }
    std::vector<double>& Channel(int c) { return data[c]; }
    const std::vector<double>& Channel(int c) const { return data[c]; }

    // Mixes a mono sound in from `start` at `gain`, placed at pan -1 (left) .. 1 (right).
    void Add(int64_t start, const Sound& sound, double gain, double pan = 0.0);
    // Mixes another track of the same length in.
    void Mix(const Track& other, double gain);
    // Stereo amp tremolo: the level swings between left and right by `depth` at `hz`, on
    // the track's own clock (a loop should pass a rate that fits it a whole number of times).
    void Tremolo(double hz, double depth);
    // Mixes in a room; a loop track gets its steady-state, wrapped tail.
    void AddReverb(double roomSize, double damping, double wet);
    // Ramps the first and last stretch of a one-shot so it never starts or ends on a step.
    void FadeEdges(double fadeInSeconds, double fadeOutSeconds);
    void Scale(double gain);
    double Peak() const;

private:
    void Put(int64_t frame, double left, double right);

    int channels;
    int64_t frames;
    bool loop;
    std::vector<double> data[2];
};

}  // namespace darts::soundgen
