#pragma once
// The game's one door to the social service: sign-in, leaderboards and achievements. A
// desktop has no platform service, so a local one stands behind the same operations; its
// answers arrive on the main thread, a frame later, as a platform's would.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "core/social_link.h"
#include "platform/platform.h"
#include "services/score_store.h"
#include "services/stats_recorder.h"

namespace darts {

class StageFlowBase;

// One configured achievement: the game's name for it and its identifiers per platform, and
// what the local service counts towards it.
class AchievementInfo {
public:
    // What earns it: finished matches, or stages won among a set.
    enum class Counts { Matches, Wins };

    std::string name;
    std::string id;
    std::string id_Android;
    float num = 0;
    Counts counts = Counts::Matches;
    int needed = 1;
    // The stages (scene names) whose wins count; empty means every stage of the table.
    std::vector<std::string> stages;

    const std::string& Name() const { return name; }
    float Num() const { return num; }
    // id_Android on Android, id elsewhere.
    const std::string& ID() const;
    const std::string& ID(PlatformKind platform) const;
    // 0..100 from what was played; allStages stands in for an empty stage list.
    double Progress(int finishedMatches, const std::vector<std::string>& wonStages,
                    const std::vector<std::string>& allStages) const;

    // "assets/Achievements.txt": one row a line; bad lines are logged and skipped.
    static std::vector<AchievementInfo> Parse(std::string_view text);
    static std::vector<AchievementInfo> Load(std::string_view resource = "Achievements.txt");
};

// One stage's leaderboard, read from the stage table (its scene, rule set and identifiers).
struct LeaderboardInfo {
    std::string scene;
    bool zeroOne = true;  // zero-one boards rank fewer darts higher, Black Jack more margin
    std::string id;
    std::string id_Android;

    ScoreStore::Order Order() const {
        return zeroOne ? ScoreStore::Order::FewerRanksHigher : ScoreStore::Order::MoreRanksHigher;
    }
    static std::vector<LeaderboardInfo> Parse(std::string_view stageTable);
    static std::vector<LeaderboardInfo> Load(std::string_view resource = "stages.txt");
};

class SocialManager : public Singleton<SocialManager>, public SocialLink {
public:
    enum class Screen { Leaderboard, Achievements, Statistics };

    std::vector<AchievementInfo> achievements;
    // Configured: the stage boards (the stage table's when left empty), the file's name in the
    // data folder, and the local service's answer to a sign-in.
    std::vector<LeaderboardInfo> leaderboards;
    std::string databaseName = "social.db";
    bool localSignInSucceeds = true;
    // Which platform's identifiers the lookups use.
    PlatformKind platform = Device::Platform();
    // Builds a screen into the running scene; scenes/ fills it in.
    std::function<void(Engine&, Screen)> openScreen;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void LogIn();
    void OnAuthentication(bool success);
    void LogOut();
    void ReportScore(const std::string& leaderboardID, int64_t score) override;
    void OnReportedScore(bool success);
    void ReportAchievement(const std::string& name) override;
    void ReportAchievement(const std::string& name, float num);
    void OnReportedProgress(bool success);
    // Open the game's own leaderboard and achievement screens over the current scene.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    // The player's own statistics: open without signing in, since they never leave the device.
    void ShowStatisticsUI();
    bool Authenticated() const override { return mAuthenticated; }

    // --- The local service ---
    ScoreStore& Store() { return mStore; }
    // The player statistics of every match, recorded whether or not the player signed in.
    StatsRecorder& Stats() { return mStats; }
    // The board of either identifier, or null.
    const LeaderboardInfo* FindLeaderboard(std::string_view anyID) const;
    // What a win reports to its stage's board: the darts the player used in a zero-one match
    // (three for each earlier turn, busted ones too, plus those of the finishing turn), the
    // game-point margin of a Black Jack match.
    static int64_t WinScore(const StageFlowBase& flow);
    static int64_t WinScore(bool zeroOne, int completedRounds, int dartsThisTurn,
                            int playerGamePoint, int enemyGamePoint);
    // Opens the store again (tests point the data folder elsewhere first).
    void OpenStore();
    // Whether one of the screens is open over the scene (the scene's own back key waits).
    static bool IsShowingUI();

private:
    Sequence Answer(int kind, bool success);
    // A finished match is counted once, at the first achievement report after it.
    void NoteFinishedMatch();
    void SendProgress(const AchievementInfo& row, double percent);
    std::vector<std::string> AllStages() const;

    bool mAuthenticated = false;
    ScoreStore mStore;
    StatsRecorder mStats{mStore};
    unsigned long long mCountedFlow = 0;
};

}  // namespace darts
