#pragma once
// Plays the game's music and effects by name: two looping music channels and a fixed pool
// of eight one-shot effect channels, with a registry from names to sound resources.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace darts {

class AudioSource;

class SoundManager : public Singleton<SoundManager> {
public:
    enum class BGMType { Primary = 0, Secondary = 1, Num = 2 };
    static constexpr int MaxSENum = 8;
    // Where the game's clip registry is kept among the resources.
    static constexpr const char* RegistryResource = "SoundRegistry.txt";

    struct AudioClipInfo {
        std::string resourceName;  // rootPath + file name
        std::string name;
    };

    // Configuration, read when the object is created.
    std::string rootPath = "Sound/";
    std::vector<std::string> names;
    std::vector<std::string> fileNames;

    // Fills names and fileNames from a registry text: one "name fileName" pair per line,
    // '#' starts a comment. Bad lines are logged and skipped. False if the text is missing.
    bool LoadRegistry(std::string_view resource = RegistryResource);

    void OnCreate() override;
    void OnDestroy() override;

    bool PlayBGM(std::string_view name, BGMType type);
    bool PlayBGM(std::string_view name, BGMType type, float volume);
    void StopBGM(BGMType type);
    void PauseBGM(BGMType type);
    // Plays the channel's current clip again (resumes it after PauseBGM).
    void PlayBGM(BGMType type);
    bool IsPlayBGM(BGMType type) const;
    bool PlaySE(std::string_view name);
    bool PlaySE(std::string_view name, float volume);

    float BGMVolume() const { return mBGMVolume; }
    void SetBGMVolume(float volume);
    float SEVolume() const { return mSEVolume; }
    void SetSEVolume(float volume);

    // For the options screen and tests: what each channel holds.
    const std::string& BGMName(BGMType type) const;
    AudioSource* BGMSource(BGMType type) const;
    AudioSource* SESource(int index) const;
    bool IsRegistered(std::string_view name) const;

private:
    static const char* ChannelName(BGMType type);
    void RegisterClips();
    const AudioClipInfo* FindClip(std::string_view name) const;

    std::array<AudioSource*, size_t(BGMType::Num)> mBGMSources{};
    std::array<AudioSource*, MaxSENum> mSESources{};
    std::map<std::string, AudioClipInfo, std::less<>> mAudioClipInfos;
    float mBGMVolume = 0;
    float mSEVolume = 0;
    std::array<std::string, size_t(BGMType::Num)> mBGMNames;
    std::array<float, size_t(BGMType::Num)> mBGMRequestVolume{};
};

}  // namespace darts
