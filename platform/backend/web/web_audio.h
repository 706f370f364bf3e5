#pragma once
// Sound through the browser's Web Audio. Clips are the page's Ogg Vorbis forms of the WAV
// files (made at build time): the effects are decoded here with stb_vorbis, the long music
// loops by the browser off the frames (by stb_vorbis where the browser cannot); each voice is a
// buffer source through its own gain, as the desktop gives every voice its own mixing channel.
// Browsers hold sound back until the player first touches the page: the page resumes the context
// then, and what was started before that begins to sound.
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace darts {

class WebAudioDevice : public AudioDevice {
public:
    // Decoded clips above this size are let go once nothing holds them and they are silent.
    static constexpr double kKeepDecodedSeconds = 6;
    // Ogg files above this size (the music) are decoded by the browser, off the frames.
    static constexpr size_t kDecodeInPageBytes = 64 * 1024;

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

    // The browser could not decode a clip it was given: stb_vorbis does it now.
    void DecodeHere(int handle);
    // The browser has a clip's samples: its bytes go.
    void Forget(int handle);

private:
    // Lets go of the long clips only the cache still holds and no voice plays.
    void ReleaseUnused();
    // Decodes Ogg Vorbis with stb_vorbis into the page's buffer of that handle.
    bool Decode(int handle, const std::vector<unsigned char>& bytes);

    bool open_ = false;
    SilentAudioDevice silent_;
    std::map<std::string, ClipPtr> clips_;
    int nextBuffer_ = 1;
    std::map<int, std::vector<unsigned char>> undecoded_;  // long clips the browser is decoding
};

}  // namespace darts
