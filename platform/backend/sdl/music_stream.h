#pragma once
// Long clips (the music loops) played from their files a block at a time instead of decoded
// whole. A feeder thread keeps each voice's ring of samples topped up from disk; the audio
// thread only copies out of the rings, so it never waits on the disk. Nothing here knows
// SDL: the device hands MixInto to its mixer and the tests call it on their own.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace darts {

struct WavInfo {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int format = 0;           // 1: integer PCM
    uint64_t dataOffset = 0;  // where the samples start in the file
    uint64_t dataBytes = 0;
};
// False when the file is not a RIFF/WAV with a format and a data chunk.
bool ReadWavInfo(const std::string& path, WavInfo& info);

class MusicStreams {
public:
    static constexpr int kVoices = 4;
    // Frames each voice keeps read ahead: 0.74 s at 44.1 kHz, 128 KB in stereo.
    static constexpr int kRingFrames = 32768;

    // The device's rate and channel count (16-bit samples).
    MusicStreams(int rate, int channels);
    ~MusicStreams();
    MusicStreams(const MusicStreams&) = delete;
    MusicStreams& operator=(const MusicStreams&) = delete;

    // Whether the file is 16-bit PCM at the device's rate, mono or with the device's channels.
    bool CanStream(const WavInfo& info) const;
    // A voice reading the file from its start, or -1 (no free voice, unreadable file).
    int Start(const std::string& path, float volume, bool loop);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    void SetVolume(int voice, float volume);
    // Playing or paused, and not yet at the end of a stream that does not loop.
    bool Active(int voice) const;

    // Adds every playing voice to out (frames × channels interleaved samples), saturating.
    // The audio thread's part: takes no lock the disk is read under.
    void MixInto(int16_t* out, int frames);
    // Tops every voice's ring up from its file: the feeder thread's part (tests call it).
    void Fill();
    // Starts the thread that calls Fill; without it, only Start's first block is read.
    void StartFeeder();
    // Times a playing voice found its ring empty before its end.
    int Underruns() const { return underruns_.load(); }

private:
    enum State : int { Idle, Playing, Paused, Ended };
    struct Voice {
        // Read by the audio thread.
        std::atomic<int> state{Idle};
        std::atomic<float> volume{1};
        std::atomic<bool> atEnd{false};  // the file is read to its end and it does not loop
        std::atomic<uint64_t> written{0}, read{0};  // frames, ever increasing
        std::vector<int16_t> ring;
        // Only under fileLock_.
        std::ifstream file;
        WavInfo info;
        uint64_t filePos = 0;  // bytes into the data chunk
        bool loop = false;
        int serial = 0;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    // Reads up to the ring's free space from the file; false when nothing more can be read.
    bool FillOne(Voice& v);

    int rate_;
    int channels_;
    std::array<Voice, kVoices> voices_;
    std::atomic<int> underruns_{0};
    // Start/Stop and the feeder's reads; never taken by the audio thread.
    mutable std::mutex fileLock_;
    // The audio thread's, held only while mixing and while a voice is reset.
    std::mutex mixLock_;
    std::thread feeder_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool quit_ = false;
};

}  // namespace darts
