/*
 * Maps registered names to sound resources and plays them on audio sources attached to the
 * manager's own object. The name lists must be filled before creation, which adds the sources and
 * builds the lookup map from the lists. Each music channel remembers its clip name and requested
 * volume, so a repeated request continues the clip and a master volume change can rescale it.
 * Effects take the first idle source and are dropped when all are busy. Every play request by name
 * reports its outcome as a "sound" event.
 */
#include "core/sound_manager.h"

#include <sstream>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace {
// Rejects Num and any other cast value, so a type that passes can index the two-element channel
// arrays.
bool ValidType(SoundManager::BGMType type) {
    return type == SoundManager::BGMType::Primary || type == SoundManager::BGMType::Secondary;
}
}  // namespace

bool SoundManager::LoadRegistry(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("the sound registry \"" + std::string(resource) + "\" is missing");
        return false;
    }
    // Cleared only once the text was found, so a missing registry leaves the earlier lists in
    // place.
    names.clear();
    fileNames.clear();
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A line "tap tap01 # soft" is cut to "tap tap01 ". A line with only a comment becomes
        // empty and is skipped below without a log.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string name, file, extra;
        if (!(fields >> name)) continue;
        // Exactly two words are accepted, so neither a name nor a file name can contain a space.
        if (!(fields >> file) || (fields >> extra)) {
            Log::Error("sound registry line " + std::to_string(number) +
                       " is not \"name fileName\"; skipped");
            continue;
        }
        // Both lists grow together, because RegisterClips pairs them by index.
        names.push_back(name);
        fileNames.push_back(file);
    }
    return true;
}

void SoundManager::OnCreate() {
    // A duplicate stops here without sources or clips, as its object is already marked for
    // destruction.
    if (!KeepFirstInstance()) return;
    for (auto& s : mBGMSources) {
        s = Object().AddComponent<AudioSource>();
        s->SetLoop(true);
    }
    for (auto& s : mSESources) {
        s = Object().AddComponent<AudioSource>();
        s->SetLoop(false);
    }
    RegisterClips();
}

void SoundManager::OnDestroy() {
    // The base releases the shared instance first. The source pointers are then nulled, and since
    // the methods test for null, a late call does not reach a destroyed source.
    Singleton<SoundManager>::OnDestroy();
    mBGMSources.fill(nullptr);
    mSESources.fill(nullptr);
}

void SoundManager::RegisterClips() {
    if (names.empty() || fileNames.empty()) return;
    if (fileNames.size() < names.size())
        Log::Error("the sound registry has " + std::to_string(names.size()) + " names but only " +
                   std::to_string(fileNames.size()) + " file names; the rest are not registered");
    // Only complete pairs are registered: three names with two file names give two sounds. Surplus
    // file names are ignored without a log.
    size_t n = std::min(names.size(), fileNames.size());
    for (size_t i = 0; i < n; ++i) {
        if (mAudioClipInfos.count(names[i])) {
            Log::Error("the sound \"" + names[i] + "\" is registered twice; the first one is kept");
            continue;
        }
        mAudioClipInfos.emplace(names[i], AudioClipInfo{rootPath + fileNames[i], names[i]});
    }
}

const SoundManager::AudioClipInfo* SoundManager::FindClip(std::string_view name) const {
    // The map's transparent comparator accepts the string_view directly, without building a
    // string.
    auto it = mAudioClipInfos.find(name);
    return it == mAudioClipInfos.end() ? nullptr : &it->second;
}

bool SoundManager::IsRegistered(std::string_view name) const {
    return FindClip(name) != nullptr;
}

const char* SoundManager::ChannelName(BGMType type) {
    return type == BGMType::Primary ? "Primary" : type == BGMType::Secondary ? "Secondary" : "Num";
}

bool SoundManager::PlayBGM(std::string_view name, BGMType type) {
    return PlayBGM(name, type, 1);
}

bool SoundManager::PlayBGM(std::string_view name, BGMType type, float volume) {
    // Hands ok back so that each exit can report and return in one statement.
    auto report = [&](bool ok, const char* what) {
        GetEngine()
            .Events()
            .Emit("sound")
            .Str("name", name)
            .Str("channel", ChannelName(type))
            .Bool("ok", ok)
            .Str("what", what);
        return ok;
    };
    const AudioClipInfo* info = FindClip(name);
    if (!info) {
        Log::Info("not register bgm:" + std::string(name));
        return report(false, "unregistered");
    }
    AudioSource* source = BGMSource(type);
    if (!source) {
        Log::Error("there is no music channel " + std::to_string(int(type)) + " for \"" +
                   std::string(name) + "\"");
        return report(false, "no channel");
    }
    std::string& current = mBGMNames[size_t(type)];
    // Asking for the current name neither reloads nor restarts a playing clip; one that is paused
    // or has stopped gets Play again.
    if (current == name) {
        if (source->IsPlaying()) return report(true, "keep");
        source->Play();
        return report(true, "resume");
    }
    current = std::string(name);
    source->Stop();
    ClipPtr clip = Resources::LoadClip(GetEngine(), info->resourceName);
    if (!clip) {
        // Leave the channel silent and empty so the next request tries the clip again.
        source->SetClip(nullptr);
        current.clear();
        return report(false, "unloadable");
    }
    source->SetClip(clip);
    // The two volumes multiply: a master of 0.5 and a request of 0.8 play at 0.4.
    source->SetVolume(mBGMVolume * volume);
    source->SetLoop(true);
    source->Play();
    // Remembered so that SetBGMVolume can recompute the product while the clip runs.
    mBGMRequestVolume[size_t(type)] = volume;
    return report(true, "start");
}

void SoundManager::StopBGM(BGMType type) {
    AudioSource* source = BGMSource(type);
    if (!source) return;
    source->Stop();
    source->SetClip(nullptr);
    // With the name cleared, the next request for the same music loads and starts it anew instead
    // of taking the resume path.
    mBGMNames[size_t(type)].clear();
}

void SoundManager::PauseBGM(BGMType type) {
    if (AudioSource* source = BGMSource(type)) source->Pause();
}

void SoundManager::PlayBGM(BGMType type) {
    if (AudioSource* source = BGMSource(type)) source->Play();
}

bool SoundManager::IsPlayBGM(BGMType type) const {
    AudioSource* source = BGMSource(type);
    return source && source->IsPlaying();
}

bool SoundManager::PlaySE(std::string_view name) {
    return PlaySE(name, 1);
}

bool SoundManager::PlaySE(std::string_view name, float volume) {
    auto report = [&](bool ok, int channel, const char* what) {
        GetEngine()
            .Events()
            .Emit("sound")
            .Str("name", name)
            .Int("channel", channel)
            .Bool("ok", ok)
            .Str("what", what);
        return ok;
    };
    const AudioClipInfo* info = FindClip(name);
    if (!info) return report(false, -1, "unregistered");
    for (int i = 0; i < MaxSENum; ++i) {
        AudioSource* source = mSESources[i];
        // The lowest idle channel wins, and a running effect is never cut off: with eight playing,
        // a ninth request is refused.
        if (!source || source->IsPlaying()) continue;
        ClipPtr clip = Resources::LoadClip(GetEngine(), info->resourceName);
        if (!clip) return report(false, i, "unloadable");
        source->SetClip(clip);
        source->SetVolume(mSEVolume * volume);
        source->SetLoop(false);
        source->Play();
        return report(true, i, "start");
    }
    return report(false, -1, "all channels busy");
}

void SoundManager::SetBGMVolume(float volume) {
    mBGMVolume = volume;
    // Running music changes at once. A channel that never started has a request volume of 0 and
    // stays at 0 until PlayBGM sets it.
    for (size_t i = 0; i < mBGMSources.size(); ++i)
        if (mBGMSources[i]) mBGMSources[i]->SetVolume(mBGMVolume * mBGMRequestVolume[i]);
}

void SoundManager::SetSEVolume(float volume) {
    // Applies to effects started from now on; those already playing keep their volume.
    mSEVolume = volume;
}

const std::string& SoundManager::BGMName(BGMType type) const {
    // Static, so the reference returned for an invalid type stays valid.
    static const std::string none;
    return ValidType(type) ? mBGMNames[size_t(type)] : none;
}

// Null for an invalid type, and also before creation and after destruction, so callers must test
// it.
AudioSource* SoundManager::BGMSource(BGMType type) const {
    return ValidType(type) ? mBGMSources[size_t(type)] : nullptr;
}

AudioSource* SoundManager::SESource(int index) const {
    return index >= 0 && index < MaxSENum ? mSESources[index] : nullptr;
}

}  // namespace darts
