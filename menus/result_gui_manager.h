#pragma once
// The result screen of a match: after a win it records and reports the result, shows the win
// window until OK, offers the stage the win unlocks and returns to the menu (or plays that
// stage); after a loss or a draw it shows the lose window, whose buttons retry or go back.
#include <functional>
#include <string>
#include <vector>

#include "core/result_link.h"
#include "core/singleton.h"
#include "menus/result_info.h"
#include "menus/result_rules.h"

namespace darts {

class Button;
class NumberCounter;
class Sprite;

class ResultGUIManager : public Singleton<ResultGUIManager>, public ResultLink {
public:
    using ResultInfo = darts::ResultInfo;
    using ClassType = StageSelectTypes::ClassType;
    static constexpr int LightCourseNum = 54;
    static constexpr int MiddleCourseNum = 51;
    static constexpr int HeavyCourseNum = 54;

    std::vector<std::string> classSpriteNames;
    Weak<GameObject> unlockWindow;
    int mStarNum = 0;
    Weak<GameObject> LoseResult;
    std::vector<Weak<Button>> loseButton;

    // --- Further scene references (wired by the scene; every one may be missing) ---
    Weak<GameObject> resultWindow;
    std::vector<Weak<Button>> okButton;
    std::vector<Weak<Button>> unlockButton;
    Weak<Button> nextStageButton;
    Weak<Sprite> portrait, enemyName, valueLabel;
    Weak<NumberCounter> valueCounter, scoreCounter;
    Weak<GameObject> newBest;
    Weak<Sprite> unlockStageTitle, unlockPortrait, unlockEnemyName;
    Weak<Sprite> loseTitle, losePortrait, loseEnemyName, loseLabel;
    Weak<NumberCounter> losePlayerCounter, loseEnemyCounter;
    // The scene a stage is played in, or "" when there is none.
    std::function<std::string(ClassType, int)> stageSceneName;
    // The opponent (EnemyType) a stage is played against, or -1 when unknown.
    std::function<int(ClassType, int)> stageOpponent;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Expose(Messages& m) override;

    // --- The match's door ---
    void OpenResult(const MatchResultInfo& info) override;
    void OpenLoseResult() override;

    void Open(ResultInfo info);
    void PressedOK();
    bool IsUnlock() const;
    void OpenUnlock();
    void CloseUnlock();
    void CloseBonus();
    void Close();
    void LoseTouchOk();
    void LoseTouchNo();
    // The unlock window's next button: plays the stage just unlocked.
    void PlayUnlockedStage();
    int GetResultStarNum(const ResultInfo& info) const { return 3; }
    void WinAchivementUnlock(ClassType type) {}

    // --- What the last win was worth (read by tests) ---
    const ResultInfo& LastInfo() const { return mInfo; }
    const WinRecord& LastRecord() const { return mRecord; }
    bool IsNewBest() const { return mNewBest; }

private:
    void Record();
    void Report();
    void Leave();
    void EmitUi(const char* screen, const char* what);
    static void Enable(const std::vector<Weak<Button>>& buttons, bool on);
    bool Shown(const Weak<GameObject>& o) const;

    ResultInfo mInfo;
    WinRecord mRecord;
    bool mNewBest = false;
    // Set once a scene change has been asked for: nothing may act a second time.
    bool mLeaving = false;
};

}  // namespace darts
