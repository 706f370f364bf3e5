/*
 * Routes the match's requests to the game state, fade, sound, tutorial, result and social objects,
 * each looked up again at every call because it may be absent. Without the game state, the scene
 * name and the play and retry counts live in a process-wide FrameState, while pausing and scene
 * loading go straight to the engine. Many calls also write a "frame" event, some only when nobody
 * took the request and others in either case. StoreNextSceneName should run before a restart
 * relies on NextSceneName, which otherwise answers with the current scene.
 */
#include "match/match_frame.h"

#include "core/common.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/social_link.h"
#include "core/sound_manager.h"
#include "core/tutorial_link.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace darts {

namespace {

// What the match keeps for itself when a scene runs without the game state (a match scene
// opened on its own, tests).
struct FrameState {
    std::string nextSceneName;
    int playCount = 0;
    int retryCount = 0;
};

// Created on first use and kept until the program ends, so the counts survive scene changes.
FrameState& State() {
    static FrameState state;
    return state;
}

// Writes a request without further data to the event stream. It does not wait for or return an
// answer.
void Ask(Engine& engine, std::string_view what) {
    engine.Events().Emit("frame").Str("what", what);
}

}  // namespace

// Looks in three places in turn: the game state, the local copy, then the engine's current scene.
// An empty name counts as not set.
std::string MatchFrame::NextSceneName(Engine& engine) {
    if (Game* game = Game::Instance(); game && !game->NextSceneName().empty()) {
        return game->NextSceneName();
    }
    if (State().nextSceneName.empty()) return engine.CurrentScene();
    return State().nextSceneName;
}

void MatchFrame::StoreNextSceneName(Engine& engine, std::string name) {
    // The game state must get the name before the move below empties it. The local copy is written
    // even when a game state exists.
    if (Game* game = Game::Instance()) game->SetNextSceneName(name);
    State().nextSceneName = std::move(name);
}

// Without a game state the answer is true, so a scene opened on its own is treated as having its
// tutorial behind it. The score attack query does the same.
bool MatchFrame::IsStandardTutorialPlayed() {
    Game* game = Game::Instance();
    return !game || game->IsStandardTutorialPlayed();
}

bool MatchFrame::IsScoreAttackTutorialPlayed() {
    Game* game = Game::Instance();
    return !game || game->IsScoreAttackTutorialPlayed();
}

// Pauses through the game state or the time scale, never both. Whatever resumes the match has to
// use the same route, as ShowRulePages does.
void MatchFrame::PauseGame(Engine& engine) {
    if (Game* game = Game::Instance()) {
        game->SetIsPause(true);
    } else {
        engine.SetTimeScale(0);
    }
    Ask(engine, "Pause");
}

void MatchFrame::ShowRulePages(Engine& engine, std::string_view rules) {
    engine.Events().Emit("frame").Str("what", "ShowRulePages").Str("rules", rules);
    using Pages = TutorialLink::Pages;
    // Any name other than the two listed, "Tutorial" included, selects the Game pages.
    Pages pages = rules == "ZeroOne"     ? Pages::ZeroOne
                  : rules == "BlackJack" ? Pages::BlackJack
                                         : Pages::Game;
    if (TutorialLink* link = TutorialLink::Current()) {
        link->ShowPages(pages);
        return;
    }
    if (pages == Pages::Game) return;
    // Without a tutorial in the scene nobody could close the pages: rather than leave the
    // match paused for good, it goes on at once. The pages are not marked as seen.
    Log::Info(std::string("no tutorial in the scene shows the rule pages for ") +
              std::string(rules) + "; the match goes on");
    // Undoes PauseGame by the same route that paused.
    if (Game* game = Game::Instance()) {
        game->SetIsPause(false);
    } else {
        engine.SetTimeScale(1);
    }
}

void MatchFrame::ShowTutorialLastPage(Engine& engine) {
    if (TutorialLink* link = TutorialLink::Current()) {
        link->DartsTutorialLastPageVisible(true);
        return;
    }
    Ask(engine, "DartsTutorialLastPageVisible");
}

void MatchFrame::SetTutorialDarts(Darts* darts) {
    if (TutorialLink* link = TutorialLink::Current()) link->SetDarts(darts);
}

bool MatchFrame::IsTutorialDartsMove() {
    TutorialLink* link = TutorialLink::Current();
    return link && link->IsTutorialDartsMove();
}

// Also serves as the callback delay in FadeIn when there is no fade, which is then 0.5 seconds.
float MatchFrame::DefaultFadeTime() {
    if (Fade* fade = Fade::Instance()) return fade->DefaultFadeTime();
    return 0.5f;
}

// The callback comes by name on either path. Without a fade it is invoked after the default fade
// time, so the caller's sequence still moves on.
void MatchFrame::FadeIn(Component& target, std::string_view callback) {
    if (Fade* fade = Fade::Instance()) {
        fade->FadeIn(fade->DefaultFadeTime(), &target.Object(), callback);
    } else {
        target.Invoke(callback, DefaultFadeTime());
    }
}

void MatchFrame::PlaySE(Engine& engine, std::string_view name, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySE(name, volume);
        return;
    }
    // The missing player is reported as a sound event with ok set to false, so the request still
    // leaves a trace.
    engine.Events().Emit("sound").Str("name", name).Bool("ok", false).Str("what", "no player");
}

void MatchFrame::PausePrimaryBGM(Engine& engine) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PauseBGM(SoundManager::BGMType::Primary);
    }
    // Written whether or not a sound manager took the call, unlike the event in PlaySE.
    Ask(engine, "PauseBGM");
}

// Counts in one store only: the player data if there is a game state, the local counter if not.
// PlayCount reads by the same choice.
void MatchFrame::AddPlayCount(Engine& engine) {
    int count = 0;
    if (Game* game = Game::Instance()) {
        auto& data = game->PlayerData();
        data.AddPlayCount();
        count = data.PlayCount();
    } else {
        count = State().playCount = Common::SaturatingAdd(State().playCount, 1);
    }
    engine.Events().Emit("frame").Str("what", "playCount").Int("playCount", count);
}

int MatchFrame::PlayCount() {
    if (Game* game = Game::Instance()) return game->PlayerData().PlayCount();
    return State().playCount;
}

const char* const MatchFrame::ACHIEVEMENT_NAMES[5] = {"DartsDebut", "Beginner", "Intermediate",
                                                      "Advanced", "Master"};

// Sends all five names on each call, with no look at the match result. Without a signed-in service
// the call ends with a log line and nothing is kept for later.
void MatchFrame::ReportAchievements(Engine& engine) {
    SocialLink* social = SocialLink::Current();
    if (!social || !social->Authenticated()) {
        Log::Info("MatchFrame: not signed in, achievements not reported");
        return;
    }
    for (const char* name : ACHIEVEMENT_NAMES) social->ReportAchievement(name);
}

// The event is the fallback only; it carries the fields of info so that the handover can still be
// followed.
void MatchFrame::OpenResult(Engine& engine, const MatchResultInfo& info) {
    if (ResultLink* result = ResultLink::Current()) {
        result->OpenResult(info);
        return;
    }
    engine.Events()
        .Emit("frame")
        .Str("what", "OpenResult")
        .Int("classType", info.classType)
        .Int("stageNo", info.stageNo)
        .Int("score", info.score)
        .Int("battleResult", info.battleResult)
        .Str("blackJackSceneName", info.blackJackSceneName);
}

void MatchFrame::OpenLoseResult(Engine& engine) {
    if (ResultLink* result = ResultLink::Current()) {
        result->OpenLoseResult();
        return;
    }
    Ask(engine, "OpenLoseResult");
}

void MatchFrame::Save(Engine& engine) {
    if (Game* game = Game::Instance()) game->Save();
    Ask(engine, "Save");
}

// The event comes before the attempt, so it also appears for a load that fails. Without a game
// state an unknown name is logged and the current scene stays.
void MatchFrame::LoadNextScene(Engine& engine, const std::string& name) {
    engine.Events().Emit("frame").Str("what", "LoadNextScene").Str("name", name);
    if (Game* game = Game::Instance()) {
        game->LoadNextScene(name);
    } else if (engine.HasScene(name)) {
        engine.LoadScene(name);
    } else {
        Log::Error("MatchFrame: no scene named " + name);
    }
}

int MatchFrame::RetryCount() {
    if (Game* game = Game::Instance()) return game->RetryCount();
    return State().retryCount;
}

// Has to choose its store just as RetryCount does, or the raised count would not be the one read
// back.
void MatchFrame::AddRetryCount() {
    if (Game* game = Game::Instance()) {
        game->AddRetryCount();
    } else {
        State().retryCount = Common::SaturatingAdd(State().retryCount, 1);
    }
}

// Without a game state both the class and the stage number are reported as 0.
int MatchFrame::ClassType() {
    Game* game = Game::Instance();
    return game ? int(game->ClassType()) : 0;
}

int MatchFrame::StageNo() {
    Game* game = Game::Instance();
    return game ? game->StageNo() : 0;
}

bool MatchFrame::IsAndroid() {
    return Device::Platform() == PlatformKind::Android;
}

}  // namespace darts
