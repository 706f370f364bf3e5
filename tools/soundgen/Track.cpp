/*
 * Mixes sounds into a clip and then shapes it with tremolo, reverb, fades and gain. Add and Mix
 * both write through Put, the one place that wraps a loop and folds two sides into mono, while the
 * other methods change the samples in place. The order of calls therefore matters: a sound added
 * after AddReverb gets no room.
 */
#include "tools/soundgen/Track.h"

#include <cmath>

#include "tools/soundgen/Dsp.h"

namespace darts::soundgen {

int64_t Frames(double seconds) {
    return std::llround(seconds * kSampleRate);
}

// Any channel count but 2 gives mono, and the length is at least one frame. Put's modulo thus
// never divides by zero, and data[channels - 1] always exists.
Track::Track(int channels_, int64_t frames_, bool loop_)
    : channels(channels_ == 2 ? 2 : 1), frames(frames_ > 0 ? frames_ : 1), loop(loop_) {
    for (int c = 0; c < channels; ++c) data[c].assign(static_cast<size_t>(frames), 0.0);
}

void Track::Put(int64_t frame, double left, double right) {
    if (loop) {
        frame %= frames;
        // The remainder keeps the sign of the frame: in a loop of 10, frame -3 gives -3 and is
        // moved to 7.
        if (frame < 0) frame += frames;
    } else if (frame < 0 || frame >= frames) {
        return;
    }
    if (channels == 1) {
        data[0][frame] += 0.5 * (left + right);
    } else {
        data[0][frame] += left;
        data[1][frame] += right;
    }
}

void Track::Add(int64_t start, const Sound& sound, double gain, double pan) {
    // Equal-power pan; a mono track takes the sound straight.
    const double angle = (Clamp(pan, -1.0, 1.0) + 1.0) * 0.125;
    // Pan -1..1 maps to 0..0.25 of a turn. The centre, 0.125, gives 0.7071 on each side, and the
    // root of two lifts that to 1; hard left gives 1.414 and 0.
    const double gl = channels == 1 ? gain : gain * Cos2Pi(angle) * 1.41421356237;
    const double gr = channels == 1 ? gain : gain * Sin2Pi(angle) * 1.41421356237;
    for (size_t i = 0; i < sound.size(); ++i) {
        Put(start + static_cast<int64_t>(i), sound[i] * gl, sound[i] * gr);
    }
}

void Track::Mix(const Track& other, double gain) {
    for (int64_t i = 0; i < frames && i < other.frames; ++i) {
        const double l = other.data[0][i] * gain;
        // Picks the right channel, or the only one when the other track is mono.
        const double r = other.data[other.channels - 1][i] * gain;
        Put(i, l, r);
    }
}

void Track::Tremolo(double hz, double depth) {
    for (int64_t i = 0; i < frames; ++i) {
        const double swing = depth * Sin2Pi(hz * i / kSampleRate);
        data[0][i] *= 1.0 - swing;
        if (channels == 2) data[1][i] *= 1.0 + swing;
    }
}

void Track::AddReverb(double roomSize, double damping, double wet) {
    Reverb room(roomSize, damping);
    std::vector<double> wetL(static_cast<size_t>(frames));
    std::vector<double> wetR(static_cast<size_t>(frames));
    const std::vector<double>& inL = data[0];
    const std::vector<double>& inR = data[channels - 1];
    // A loop first fills the room with its own end, so the start hears the tail of the end.
    if (loop) {
        // Eight seconds of the end is far more than the room's ring (it is 100 dB down
        // by then), so only that much is fed through first.
        double l = 0.0, r = 0.0;
        const int64_t warm = frames < soundgen::Frames(8.0) ? frames : soundgen::Frames(8.0);
        // The output in l and r is thrown away; this pass only builds up the state of the room.
        for (int64_t i = frames - warm; i < frames; ++i) room.Process(inL[i], inR[i], l, r);
    }
    for (int64_t i = 0; i < frames; ++i) room.Process(inL[i], inR[i], wetL[i], wetR[i]);
    for (int64_t i = 0; i < frames; ++i) {
        if (channels == 1) {
            data[0][i] += wet * 0.5 * (wetL[i] + wetR[i]);
        } else {
            data[0][i] += wet * wetL[i];
            data[1][i] += wet * wetR[i];
        }
    }
}

void Track::FadeEdges(double fadeInSeconds, double fadeOutSeconds) {
    const int64_t in = soundgen::Frames(fadeInSeconds);
    const int64_t out = soundgen::Frames(fadeOutSeconds);
    for (int c = 0; c < channels; ++c) {
        for (int64_t i = 0; i < in && i < frames; ++i) {
            // A fade of zero length skips the loop, so there is no division by zero.
            data[c][i] *= SmoothStep(static_cast<double>(i) / in);
        }
        for (int64_t i = 0; i < out && i < frames; ++i) {
            data[c][frames - 1 - i] *= SmoothStep(static_cast<double>(i) / out);
        }
    }
}

void Track::Scale(double gain) {
    for (int c = 0; c < channels; ++c) {
        for (double& s : data[c]) s *= gain;
    }
}

double Track::Peak() const {
    double peak = 0.0;
    for (int c = 0; c < channels; ++c) {
        for (double s : data[c]) peak = std::fabs(s) > peak ? std::fabs(s) : peak;
    }
    return peak;
}

}  // namespace darts::soundgen
