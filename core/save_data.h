#pragma once
// The in-memory copy of the three save files (sound settings, player progress, stage
// results) and their readers and writers. The game state owns the one instance.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "menus/stage_select_types.h"

namespace darts {

class BinaryReader;
class BinaryWriter;

class SaveData {
public:
    static constexpr const char* SystemDataName = "system.dat";
    static constexpr const char* PlayerDataName = "player.dat";
    static constexpr const char* StageDataName = "stage.dat";
    static constexpr int StageDataNum = 6;  // entries per class
    // Files beyond this size are refused rather than read into memory.
    static constexpr uintmax_t MaxFileBytes = 64 * 1024;

    // Sound settings: volumes in percent and one flag that is carried through unchanged.
    class SystemData {
    public:
        static constexpr double Version = 0.0;
        int32_t BGMVolume() const { return bgmVolume; }
        void SetBGMVolume(int32_t v) { bgmVolume = v; }
        int32_t SEVolume() const { return seVolume; }
        void SetSEVolume(int32_t v) { seVolume = v; }
        bool Flag() const { return flag; }
        void Save(BinaryWriter& writer) const;
        // False when the data ended early; the fields read so far keep their new values.
        bool Load(BinaryReader& reader);

    private:
        int32_t bgmVolume = 100;
        int32_t seVolume = 100;
        bool flag = false;
    };

    // Player progress. The last three fields live only for one run.
    class PlayerData {
    public:
        static constexpr double Version = 0.1;
        // One star count per class unless configured otherwise.
        PlayerData();
        bool IsTutorialPlayed() const { return isTutorialPlayed; }
        void SetIsTutorialPlayed(bool v) { isTutorialPlayed = v; }
        int32_t PlayCount() const { return playCount; }
        void SetPlayCount(int32_t v) { playCount = v; }
        // One more finished match; stops at the top of the range.
        void AddPlayCount();
        // 0 for a class outside the array.
        int32_t GetStarCount(StageSelectTypes::ClassType type) const;
        void SetStarCount(StageSelectTypes::ClassType type, int32_t count);
        // The array's length is configuration, not file content.
        const std::vector<int32_t>& StarCounts() const { return starCount; }
        void SetStarCountLength(size_t n);
        bool IsStandardTutorialPlayed() const { return isStandardTutorialPlayed; }
        void SetIsStandardTutorialPlayed(bool v) { isStandardTutorialPlayed = v; }
        bool IsScoreAttackTutorialPlayed() const { return isScoreAttackTutorialPlayed; }
        void SetIsScoreAttackTutorialPlayed(bool v) { isScoreAttackTutorialPlayed = v; }
        int32_t BannerCount() const { return bannerCount; }
        void SetBannerCount(int32_t v) { bannerCount = v; }

        void Save(BinaryWriter& writer) const;
        // Files older than 0.1 hold only the tutorial flag.
        bool Load(double version, BinaryReader& reader);

    private:
        bool isTutorialPlayed = false;
        int32_t playCount = 0;
        std::vector<int32_t> starCount;
        bool isStandardTutorialPlayed = false;
        bool isScoreAttackTutorialPlayed = false;
        int32_t bannerCount = 0;
    };

    // One stage of one class: unlocked, best rank (0 = never cleared), best score.
    class StageClearInfo {
    public:
        static constexpr double Version = 0.0;
        bool IsUnlock() const { return isUnlock; }
        void SetIsUnlock(bool v) { isUnlock = v; }
        int32_t ClearRank() const { return clearRank; }
        void SetClearRank(int32_t v) { clearRank = v; }
        int32_t HighScore() const { return highScore; }
        void SetHighScore(int32_t v) { highScore = v; }
        void Save(BinaryWriter& writer) const;
        bool Load(BinaryReader& reader);

    private:
        bool isUnlock = false;
        int32_t clearRank = 0;
        int32_t highScore = 0;
    };

    SaveData() = default;

    // All three files, system, player, stage. A file that cannot be written is logged and
    // does not keep the others from being written; false if any failed.
    bool Save();
    // All three files, each on its own: an error in one is logged and the others still load.
    void Load();

    bool SaveSystemData();
    bool SavePlayerData();
    bool SaveStageData();
    // False when the file was there but could not be read to its end.
    bool LoadSystemData();
    bool LoadPlayerData();
    bool LoadStageData();

    // The entry of a class and stage number; null for another class or a number outside 0..5.
    StageClearInfo* Entry(StageSelectTypes::ClassType type, int stageNo);
    const StageClearInfo* Entry(StageSelectTypes::ClassType type, int stageNo) const;

    // The bytes each file holds for the current memory state.
    std::vector<uint8_t> SystemBytes() const;
    std::vector<uint8_t> PlayerBytes() const;
    std::vector<uint8_t> StageBytes() const;

    SystemData systemData;
    PlayerData playerData;
    std::array<StageClearInfo, StageDataNum> scoreAttackInfo;
    std::array<StageClearInfo, StageDataNum> standardInfo;

private:
    enum class Read { Ok, Missing, Failed };
    // Full path of a save file, or empty when there is no document folder.
    static std::string PathOf(const char* fileName);
    static bool WriteFile(const char* fileName, const std::vector<uint8_t>& bytes);
    // What a failed write left at path, for its log line.
    static std::string WhatIsAt(const std::string& path);
    static Read ReadFile(const char* fileName, std::vector<uint8_t>& out);
    // Logs a file that ended inside its layout; always false.
    static bool ReportShort(const char* fileName, size_t at, size_t size);
};

}  // namespace darts
