#include "match/match_frame.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace darts {

namespace {

// Kept here until the game state takes them over.
struct FrameState {
    std::string nextSceneName;
    int playCount = 0;
    int retryCount = 0;
};

FrameState& State() {
    static FrameState state;
    return state;
}

void Ask(Engine& engine, std::string_view what) {
    engine.Events().Emit("frame").Str("what", what);
}

}  // namespace

std::string MatchFrame::NextSceneName(Engine& engine) {
    if (State().nextSceneName.empty()) return engine.CurrentScene();
    return State().nextSceneName;
}

void MatchFrame::StoreNextSceneName(Engine& engine, std::string name) {
    State().nextSceneName = std::move(name);
}

bool MatchFrame::IsStandardTutorialPlayed() { return true; }
bool MatchFrame::IsScoreAttackTutorialPlayed() { return true; }

void MatchFrame::PauseGame(Engine& engine) {
    engine.SetTimeScale(0);
    Ask(engine, "Pause");
}

void MatchFrame::ShowRulePages(Engine& engine, std::string_view rules) {
    engine.Events().Emit("frame").Str("what", "ShowRulePages").Str("rules", rules);
}

void MatchFrame::ShowTutorialLastPage(Engine& engine) { Ask(engine, "DartsTutorialLastPageVisible"); }

void MatchFrame::FadeIn(Component& target, std::string_view callback) {
    target.Invoke(callback, DefaultFadeTime());
}

void MatchFrame::PlaySE(Engine& engine, std::string_view name, float volume) {
    engine.Events().Emit("se").Str("name", name).Num("volume", volume);
}

void MatchFrame::PausePrimaryBGM(Engine& engine) { Ask(engine, "PauseBGM"); }

void MatchFrame::AddPlayCount(Engine& engine) {
    ++State().playCount;
    engine.Events().Emit("frame").Str("what", "playCount").Int("playCount", State().playCount);
}

int MatchFrame::PlayCount() { return State().playCount; }

void MatchFrame::ReportAchievements(Engine& engine) {
    // Signed out of the social service nothing is reported; no service is connected yet.
    Log::Info("MatchFrame: not signed in, achievements not reported");
}

void MatchFrame::OpenResult(Engine& engine, const MatchResultInfo& info) {
    engine.Events()
        .Emit("frame")
        .Str("what", "OpenResult")
        .Int("score", info.score)
        .Int("battleResult", info.battleResult)
        .Str("blackJackSceneName", info.blackJackSceneName);
}

void MatchFrame::OpenLoseResult(Engine& engine) { Ask(engine, "OpenLoseResult"); }

void MatchFrame::Save(Engine& engine) { Ask(engine, "Save"); }

void MatchFrame::LoadNextScene(Engine& engine, const std::string& name) {
    engine.Events().Emit("frame").Str("what", "LoadNextScene").Str("name", name);
    if (engine.HasScene(name)) {
        engine.LoadScene(name);
    } else {
        Log::Error("MatchFrame: no scene named " + name);
    }
}

int MatchFrame::RetryCount() { return State().retryCount; }
void MatchFrame::AddRetryCount() { ++State().retryCount; }
int MatchFrame::ClassType() { return 0; }
int MatchFrame::StageNo() { return 0; }

bool MatchFrame::IsAndroid() { return Device::Platform() == PlatformKind::Android; }

}  // namespace darts
