#include "services/social_manager.h"

#include "platform/log.h"
#include "platform/platform.h"

namespace darts {

// A first stand-in until the local store lands: sign-in answers yes at once, reports are
// only logged.

const std::string& AchievementInfo::ID() const {
    return Device::Platform() == PlatformKind::Android ? id_Android : id;
}

void SocialManager::OnCreate() {
    if (!KeepFirstInstance()) return;
    SocialLink::Register(this);
}

void SocialManager::OnDestroy() {
    SocialLink::Unregister(this);
    Singleton<SocialManager>::OnDestroy();
}

void SocialManager::LogIn() {
    mAuthenticated = false;
    OnAuthentication(true);
}

void SocialManager::OnAuthentication(bool success) {
    if (success) {
        mAuthenticated = true;
        Log::Info("complete login to social.");
    } else {
        Log::Info("failed login.");
    }
}

void SocialManager::LogOut() {
    Log::Info("ログアウトボタンがタッチされました。");
}

void SocialManager::ReportScore(const std::string& leaderboardID, int64_t score) {
    if (!mAuthenticated) return;
    OnReportedScore(true);
}

void SocialManager::OnReportedScore(bool success) {
    Log::Info(success ? "success report score." : "failed report score.");
}

void SocialManager::ReportAchievement(const std::string& name) {}

void SocialManager::ReportAchievement(const std::string& name, float num) {}

void SocialManager::OnReportedProgress(bool success) {
    Log::Info(success ? "success report progress." : "failed report progress.");
}

void SocialManager::ShowLeaderboardUI() {}

void SocialManager::ShowAchievementsUI() {}

}  // namespace darts
