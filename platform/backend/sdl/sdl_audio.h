#pragma once
// Sound through SDL_mixer. Short clips are decoded chunks, each voice its own mixing channel.
// Long WAVs at the device's format (the music loops) are streamed from their files instead,
// all of them mixed by one music hook, so two loops and the effects can sound together. A
// long clip that cannot be streamed is kept decoded only while something holds it.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/backend/sdl/music_stream.h"

struct Mix_Chunk;

namespace darts {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 16;
    // Decoded clips above this size are let go once nothing holds them and they are silent.
    static constexpr size_t kKeepDecodedBytes = 1u << 20;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the sound card (44.1 kHz stereo). When that fails, one line is logged and the
    // device behaves like the silent one: clips still load for their lengths.
    bool Open();
    bool IsOpen() const { return open_; }
    // Silences everything and lets go of the sound card on a thread of its own: closing
    // waits for the audio thread's current buffer (23 ms at most on a card), which the rest
    // of the exit need not wait for. The destructor finishes the close.
    void BeginClose();

    ClipPtr LoadClip(const std::string& filePath) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

    // Whether the voice still sounds (a one-shot that ended is no longer playing).
    bool VoicePlaying(int voice) const;
    // Bytes of decoded sound held now.
    size_t DecodedBytes() const;
    // The streamed voices, when the device's format allows them (tests look at underruns).
    const MusicStreams* Streams() const { return streams_.get(); }

private:
    struct Loaded {
        std::string path;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Frees the long clips that only the cache still holds and that no channel is playing.
    void ReleaseUnused();
    // The mixing channel of a voice, or -1 when it has ended and the channel went to another.
    int ChannelOf(int voice) const;
    // The streamed voice behind a voice number, or -1 when it is a mixing channel's.
    static int StreamOf(int voice);
    static constexpr int kStreamedHandle = -2;        // a clip's handle when it is streamed
    static constexpr int kStreamVoiceBase = 1 << 29;  // above every channel's voice number

    bool open_ = false;
    std::thread closer_;
    bool startedAudio_ = false;
    SilentAudioDevice silent_;
    std::unique_ptr<MusicStreams> streams_;
    std::vector<Loaded> chunks_;
    std::map<std::string, ClipPtr> clips_;
    // A voice is channel + kChannels × serial, so a stale voice never touches a reused channel.
    int serial_[kChannels] = {};
    int frequency_ = 44100;
    int outChannels_ = 2;
    unsigned short format_ = 0;
};

}  // namespace darts
