#pragma once
// The game's one door to the social service: sign-in, leaderboards and achievements. A
// desktop has no platform service, so a local one stands behind the same operations; its
// answers arrive on the main thread, a frame later, as a platform's would.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "core/social_link.h"

namespace darts {

// One configured achievement: the game's name for it and its identifiers per platform.
class AchievementInfo {
public:
    std::string name;
    std::string id;
    std::string id_Android;
    float num = 0;

    const std::string& Name() const { return name; }
    float Num() const { return num; }
    // id_Android on Android, id elsewhere.
    const std::string& ID() const;
};

class SocialManager : public Singleton<SocialManager>, public SocialLink {
public:
    std::vector<AchievementInfo> achievements;

    void OnCreate() override;
    void OnDestroy() override;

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
    bool Authenticated() const override { return mAuthenticated; }

private:
    bool mAuthenticated = false;
};

}  // namespace darts
