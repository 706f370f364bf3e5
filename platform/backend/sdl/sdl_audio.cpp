#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"

namespace darts {

namespace {

// NaN and the infinities give silence, as clamp would let a NaN through to lround. 0.5 gives 64 of
// 128.
int MixVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Whether a sound server or card could answer. Without one, SDL tries each driver in turn
// and the failed ALSA open alone cost 60-70 ms of every start on a machine with no card. A
// driver asked for by name is always tried.
bool SoundMayExist() {
#ifdef __linux__
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    if (asked && *asked) return true;
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(run) / socket, ec)) return true;
    }
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("pcm", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
#else
    return true;
#endif
}

void MixStreams(void* streams, Uint8* stream, int len) {
    // The hook's buffer is silence on entry; the channels are mixed over it afterwards.
    auto* s = static_cast<MusicStreams*>(streams);
    int channels = 0;
    Mix_QuerySpec(nullptr, nullptr, &channels);
    if (channels > 0) s->MixInto(reinterpret_cast<int16_t*>(stream), len / (2 * channels));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() {
    BeginClose();
    if (closer_.joinable()) closer_.join();
    // Freed once the device is closed, so no mix can still be reading them.
    for (Loaded& l : chunks_)
        if (l.chunk) Mix_FreeChunk(l.chunk);
    chunks_.clear();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::BeginClose() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Unhooked before the streams go: the call waits for a mix in progress to finish.
    if (streams_) Mix_HookMusic(nullptr, nullptr);
    streams_.reset();
    open_ = false;
    closer_ = std::thread([] { Mix_CloseAudio(); });
}

bool SdlAudioDevice::Open() {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && !SoundMayExist()) {
        Log::Error("Audio: no sound device (no sound server and no card); playing silently");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Audio: no sound device (") + SDL_GetError() +
                       "); playing silently");
            return false;
        }
        startedAudio_ = true;
    }
    // The silent driver of offscreen runs sleeps a whole buffer between mixes, and closing
    // waits for that sleep: 70 ms of every offscreen exit with 1,024 frames. Nothing is heard,
    // so its buffer is small.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool silentDriver = driver && std::string(driver) == "dummy";
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, silentDriver ? 128 : 1024) != 0) {
        Log::Error(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                   "); playing silently");
        if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_QuerySpec(&frequency_, &format_, &outChannels_);
    if (format_ == AUDIO_S16SYS) {
        streams_ = std::make_unique<MusicStreams>(frequency_, outChannels_);
        streams_->StartFeeder();
        Mix_HookMusic(MixStreams, streams_.get());
    }
    open_ = true;
    Log::Info("Audio: " + std::to_string(frequency_) + " Hz, " + std::to_string(outChannels_) +
              " channels, " + std::to_string(kChannels) + " voices");
    return true;
}

ClipPtr SdlAudioDevice::LoadClip(const std::string& filePath) {
    if (auto it = clips_.find(filePath); it != clips_.end()) return it->second;
    if (!open_) {
        ClipPtr c = silent_.LoadClip(filePath);
        if (c) clips_[filePath] = c;
        return c;
    }
    ReleaseUnused();
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_;
    if (WavInfo info; streams_ && ReadWavInfo(filePath, info) && streams_->CanStream(info)) {
        const uint64_t frames = info.dataBytes / uint64_t(2 * info.channels);
        if (frames * uint64_t(bytesPerFrame) > kKeepDecodedBytes) {
            auto clip = std::make_shared<AudioClip>();
            clip->path = filePath;
            clip->length = double(frames) / frequency_;
            clip->deviceHandle = kStreamedHandle;
            clips_[filePath] = clip;
            return clip;
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(filePath.c_str());
    if (!chunk) {
        Log::Error("Audio: cannot load " + filePath + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = filePath;
    clip->length = bytesPerFrame > 0 ? double(chunk->alen) / bytesPerFrame / frequency_ : 0;
    clip->deviceHandle = int(chunks_.size());
    chunks_.push_back({filePath, chunk});
    clips_[filePath] = clip;
    return clip;
}

void SdlAudioDevice::ReleaseUnused() {
    // A music loop is megabytes decoded; the menu's should not stay for the whole match.
    for (auto it = clips_.begin(); it != clips_.end();) {
        const ClipPtr& c = it->second;
        Mix_Chunk* chunk = c->deviceHandle >= 0 && c->deviceHandle < int(chunks_.size())
                               ? chunks_[size_t(c->deviceHandle)].chunk
                               : nullptr;
        bool playing = false;
        for (int ch = 0; chunk && ch < kChannels; ++ch)
            playing = playing || (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk);
        // A use count of 1 means only the cache holds the clip.
        if (!chunk || c.use_count() > 1 || chunk->alen <= kKeepDecodedBytes || playing) {
            ++it;
            continue;
        }
        Mix_FreeChunk(chunk);
        // The slot stays, empty, so the handles of other clips keep their meaning.
        chunks_[size_t(c->deviceHandle)] = {};
        it = clips_.erase(it);
    }
}

size_t SdlAudioDevice::DecodedBytes() const {
    size_t bytes = 0;
    for (const Loaded& l : chunks_)
        if (l.chunk) bytes += l.chunk->alen;
    return bytes;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
    // Clips may come from another device's cache (a test that opens a second window), so
    // the handle is trusted only when the path agrees.
    if (clip.deviceHandle >= 0 && clip.deviceHandle < int(chunks_.size()) &&
        chunks_[size_t(clip.deviceHandle)].path == clip.path)
        return chunks_[size_t(clip.deviceHandle)].chunk;
    // A freed slot has an empty path, so a clip whose chunk was let go matches nothing here and is
    // decoded again below.
    for (const Loaded& l : chunks_)
        if (l.path == clip.path) return l.chunk;
    if (clip.path.empty()) return nullptr;
    ClipPtr again = LoadClip(clip.path);
    if (!again || again->deviceHandle < 0) return nullptr;
    return chunks_[size_t(again->deviceHandle)].chunk;
}

int SdlAudioDevice::StreamOf(int voice) {
    return voice >= kStreamVoiceBase ? voice - kStreamVoiceBase : -1;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (!open_ || voice < 0 || voice >= kStreamVoiceBase) return -1;
    int channel = voice % kChannels;
    return serial_[channel] == voice / kChannels ? channel : -1;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return -1;
    // A clip another device decoded may be one this device streams, once loaded here.
    Mix_Chunk* chunk = nullptr;
    if (clip.deviceHandle != kStreamedHandle)
        chunk = ChunkFor(clip);
    else if (ClipPtr here = LoadClip(clip.path); here && here->deviceHandle >= 0)
        chunk = ChunkFor(*here);
    auto known = clips_.find(clip.path);
    if (!chunk && streams_ && known != clips_.end() &&
        known->second->deviceHandle == kStreamedHandle) {
        int stream = streams_->Start(clip.path, volume, loop);
        if (stream < 0) {
            Log::Error("Audio: cannot stream " + clip.path);
            return -1;
        }
        return kStreamVoiceBase + stream;
    }
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Error("Audio: no free voice for " + clip.path);
        return -1;
    }
    Mix_Volume(channel, MixVolume(volume));
    int serial = ++serial_[channel];
    if (serial > (1 << 24)) serial = serial_[channel] = 1;
    return channel + kChannels * serial;
}

void SdlAudioDevice::Stop(int voice) {
    if (int s = StreamOf(voice); s >= 0 && streams_) return streams_->Stop(s);
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioDevice::Pause(int voice) {
    if (int s = StreamOf(voice); s >= 0 && streams_) return streams_->Pause(s);
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::Resume(int voice) {
    if (int s = StreamOf(voice); s >= 0 && streams_) return streams_->Resume(s);
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (int s = StreamOf(voice); s >= 0 && streams_) return streams_->SetVolume(s, volume);
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudioDevice::VoicePlaying(int voice) const {
    if (int s = StreamOf(voice); s >= 0) return streams_ && streams_->Active(s);
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace darts
