#pragma once
// Audio channels (sources) on scene objects and the device that makes them heard. A source
// keeps its own clock, so whether it is playing is the same in a window and headless.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/engine.h"

namespace darts {

struct AudioClip {
    std::string path;
    double length = 0;  // seconds
    int deviceHandle = -1;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// What a backend provides: decode a file and play it on a voice.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual ClipPtr LoadClip(const std::string& filePath) = 0;             // null when unreadable
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;  // voice or -1
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// Reads WAV headers for lengths and plays nothing: headless runs and tests.
class SilentAudioDevice : public AudioDevice {
public:
    ClipPtr LoadClip(const std::string& filePath) override;
    int Play(const AudioClip&, float, bool) override { return -1; }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
};

// Length in seconds of a RIFF/WAV file's audio, or a negative value if it is not one.
double WavLengthSeconds(const std::string& filePath);

// One channel: a clip, a volume, a loop flag; play, pause, stop.
class AudioSource : public Component {
public:
    ~AudioSource() override;
    ClipPtr Clip() const { return clip_; }
    void SetClip(ClipPtr clip);
    float Volume() const { return volume_; }
    void SetVolume(float v);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void Play();  // from the start, or on from a pause
    void Pause();
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    double PlaybackTime() const { return position_; }

    void OnDestroy() override;
    // Advances the channel's clock by real seconds (audio ignores the time scale).
    void Advance(double realSeconds);

private:
    enum class State { Stopped, Playing, Paused };
    ClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    State state_ = State::Stopped;
    double position_ = 0;
    int voice_ = -1;
};

// Keeps every source's clock running once per frame.
class AudioSystem : public EngineSystem {
public:
    int Order() const override { return -100; }
    void AfterInput(Engine& engine) override;
    void Add(AudioSource* s);
    void Remove(AudioSource* s);

private:
    std::vector<AudioSource*> sources_;
};

}  // namespace darts
