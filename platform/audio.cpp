/*
 * Measures WAV files, hands out clips without any sound output, and runs play, pause and stop on a
 * source against its own clock. Play registers the source with AudioSystem, whose AfterInput adds
 * unscaled frame time to it through Advance until OnDestroy takes the source out. The device voice
 * follows along when there is one; with voice_ at -1 the clock alone decides the state.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/log.h"

namespace darts {

double WavLengthSeconds(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return -1;
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byteRate = 0;
    // At most 64 chunks are walked, so a file of many tiny chunks can't hold the loop for long.
    // The fmt chunk has to come before data, since the byte rate is needed there.
    for (int guard = 0; guard < 64; ++guard) {
        char hdr[8];
        if (!in.read(hdr, 8)) return -1;
        uint32_t size = uint8_t(hdr[4]) | uint8_t(hdr[5]) << 8 | uint8_t(hdr[6]) << 16 |
                        uint32_t(uint8_t(hdr[7])) << 24;
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1;
            byteRate = uint8_t(fmt[8]) | uint8_t(fmt[9]) << 8 | uint8_t(fmt[10]) << 16 |
                       uint32_t(uint8_t(fmt[11])) << 24;
            // RIFF chunks are padded to an even length: a fmt chunk of 18 skips 2 more bytes after
            // the 16 read, and one of 17 skips 1 plus 1 of padding.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // 176400 bytes at 88200 bytes a second give 2.0 seconds.
            return double(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

ClipPtr SilentAudioDevice::LoadClip(const std::string& filePath) {
    double len = WavLengthSeconds(filePath);
    if (len < 0) {
        // Not a WAV we can measure: an existing file still plays for a nominal second.
        std::ifstream in(filePath, std::ios::binary);
        if (!in) return nullptr;
        len = 1.0;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = filePath;
    clip->length = len;
    return clip;
}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(ClipPtr clip) {
    if (state_ != State::Stopped) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (voice_ >= 0) GetEngine().Audio().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    auto& system = GetEngine().GetSystem<AudioSystem>();
    // Add ignores a source it already holds, so repeated plays don't make the clock run twice as
    // fast.
    system.Add(this);
    if (state_ == State::Paused) {
        state_ = State::Playing;
        if (voice_ >= 0) GetEngine().Audio().Resume(voice_);
        return;
    }
    if (voice_ >= 0) GetEngine().Audio().Stop(voice_);
    position_ = 0;
    state_ = State::Playing;
    voice_ = GetEngine().Audio().Play(*clip_, volume_, loop_);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (voice_ >= 0) GetEngine().Audio().Pause(voice_);
}

void AudioSource::Stop() {
    if (voice_ >= 0) GetEngine().Audio().Stop(voice_);
    voice_ = -1;
    state_ = State::Stopped;
    position_ = 0;
}

void AudioSource::OnDestroy() {
    Stop();
    if (auto* sys = GetEngine().FindSystem<AudioSystem>()) sys->Remove(this);
}

void AudioSource::Advance(double realSeconds) {
    if (state_ != State::Playing || !clip_) return;
    position_ += realSeconds;
    if (position_ >= clip_->length) {
        // With a 2 second clip at 4.5, a loop goes on from 0.5. A clip of length 0 takes the other
        // branch, as the subtraction would never end.
        if (loop_ && clip_->length > 0) {
            while (position_ >= clip_->length) position_ -= clip_->length;
        } else {
            state_ = State::Stopped;
            position_ = 0;
            voice_ = -1;
        }
    }
}

void AudioSystem::AfterInput(Engine& engine) {
    double dt = engine.GetTime().unscaledDeltaTime;
    for (AudioSource* s : sources_) s->Advance(dt);
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

}  // namespace darts
