#pragma once
// The match's calls into the application frame (game state, fade, sound, result screen,
// tutorial pages, social service) gathered in one place. A manager missing from the scene is
// reported and the call falls back to the engine (scene load, time scale, delayed callback);
// the tutorial pages go through the scene's tutorial (core/tutorial_link.h) when it has one,
// the result screen and the social service through their doors in core/; a call with nobody
// behind its door is written to the event stream as a "frame" request.
#include <string>
#include <string_view>

#include "core/result_link.h"

namespace darts {

class Component;
class Darts;
class Engine;

class MatchFrame {
public:
    // The scene now loaded, as the game state will keep it for restarts.
    static std::string NextSceneName(Engine& engine);
    static void StoreNextSceneName(Engine& engine, std::string name);
    static bool IsStandardTutorialPlayed();
    static bool IsScoreAttackTutorialPlayed();
    static void PauseGame(Engine& engine);
    // rules: "Tutorial", "ZeroOne" or "BlackJack".
    static void ShowRulePages(Engine& engine, std::string_view rules);
    static void ShowTutorialLastPage(Engine& engine);
    // The tutorial's demonstration dart and whether the demonstration is moving it.
    static void SetTutorialDarts(Darts* darts);
    static bool IsTutorialDartsMove();
    static float DefaultFadeTime();
    // Fades in and calls callback by name on target once done.
    static void FadeIn(Component& target, std::string_view callback);
    static void PlaySE(Engine& engine, std::string_view name, float volume = 1.0f);
    static void PausePrimaryBGM(Engine& engine);
    static void AddPlayCount(Engine& engine);
    static int PlayCount();
    // The five achievement names, in the order they are reported after every match.
    static const char* const ACHIEVEMENT_NAMES[5];
    static void ReportAchievements(Engine& engine);
    static void OpenResult(Engine& engine, const MatchResultInfo& info);
    static void OpenLoseResult(Engine& engine);
    static void Save(Engine& engine);
    static void LoadNextScene(Engine& engine, const std::string& name);
    static int RetryCount();
    static void AddRetryCount();
    static int ClassType();
    static int StageNo();
    static bool IsAndroid();
};

}  // namespace darts
