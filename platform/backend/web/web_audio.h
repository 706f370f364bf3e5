#pragma once
// Sound through the browser's Web Audio. Clips are the page's Ogg Vorbis forms of the WAV
// files (made at build time), decoded here with stb_vorbis so every browser plays them alike;
// each voice is a buffer source through its own gain, as the desktop gives every voice its
// own mixing channel. Browsers hold sound back until the player first touches the page: the
// page resumes the context then, and what was started before that begins to sound.
#include <map>
#include <string>

#include "platform/audio.h"

namespace darts {

class WebAudioDevice : public AudioDevice {
public:
    // Decoded clips above this size are let go once nothing holds them and they are silent.
    static constexpr double kKeepDecodedSeconds = 6;

    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // False when the browser has no Web Audio: clips then load for their lengths only.
    bool IsOpen() const { return open_; }

    // "Sound/X.wav" is played from "Sound/X.ogg" when that is there.
    ClipPtr LoadClip(const std::string& filePath) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    // Lets go of the long clips only the cache still holds and no voice plays.
    void ReleaseUnused();

    bool open_ = false;
    SilentAudioDevice silent_;
    std::map<std::string, ClipPtr> clips_;
    int nextBuffer_ = 1;
};

}  // namespace darts
