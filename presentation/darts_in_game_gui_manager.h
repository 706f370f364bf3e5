#pragma once
// The match HUD as state: which parts are shown, the numbers they carry, the dart icons and
// the two time gauges. The controller and the dart drive it; the widgets that draw it come
// later and read this state.
#include <array>
#include <string>

#include "core/singleton.h"
#include "platform/math.h"

namespace darts {

class Darts;

class DartsInGameGUIManager : public Singleton<DartsInGameGUIManager> {
public:
    static constexpr int SHOT_NUM = 3;

    // Visibility and touch.
    void SetVisibleMainGUI(bool visible) { mainGUIVisible = visible; }
    void SetVisiblePauseButton(bool visible) { pauseButtonVisible = visible; }
    void SetCanTouch(bool val) { touchCoverVisible = !val; }
    void SetVisibleDartsZeroOneUI(bool visible) { zeroOneUIVisible = visible; }
    void SetVisibleDartsBlackJack(bool visible) { blackJackUIVisible = visible; }
    void SetVisibleDartsTutorialUI(bool visible) { tutorialUIVisible = visible; }
    void SetVisibleZeroOneClearUI(bool visible) { zeroOneClearUIVisible = visible; }
    void SetVisibleBlackJackClearUI(bool visible);
    void SetVisibleDartsShot(bool visible) { dartsShotNum.fill(visible); }
    void SetVisibleDartsShotNum(int shotCount, bool visible);
    void SetVisibleDartsShotTutorial(bool visible) { dartsShotNumTutorial.fill(visible); }
    void SetVisibleDartsShotNumTutorial(int shotCount, bool visible);
    void SetVisibleBlackJackShotPlayer(bool visible) { blackJackShotPlayerVisible = visible; }
    void SetVisibleBlackJackShotEnemy(bool visible) { blackJackShotEnemyVisible = visible; }
    void SetVisibleBlackJackShotNumPlayer(int shotCount, bool visible);
    void SetVisibleBlackJackShotNumEnemy(int shotCount, bool visible);
    void SetVisibleBlackJackPlayer(bool visible) { shotNumBlackJackPlayer.fill(visible); }
    void SetVisibleBlackJackEnemy(bool visible) { shotNumBlackJackEnemy.fill(visible); }
    void SetVisiblePreScorePlayer(bool visible) { preScorePlayerVisible.fill(visible); }
    void SetVisiblePreScoreEnemy(bool visible) { preScoreEnemyVisible.fill(visible); }
    void SetVisibleHyphenPlayer(bool visible) { playerHyphen = visible ? SHOT_NUM : 0; }
    void SetVisibleHyphenEnemy(bool visible) { enemyHyphen = visible ? SHOT_NUM : 0; }
    void SetVisibleBlackJackBustUI(bool visible);
    void SetVisibleBlackJackBustPlayer(bool visible) { bustPlayerVisible = visible; }
    void SetVisibleBlackJackBustEnemy(bool visible) { bustEnemyVisible = visible; }

    // Numbers.
    void SetDartsZeroOnePlayerNum(int num) { zeroOnePlayerNum = num; }
    void SetDartsZeroOneEnemyNum(int num) { zeroOneEnemyNum = num; }
    void SetDartsBlackJackPlayerNum(int num) { blackJackPlayerNum = num; }
    void SetDartsBlackJackEnemyNum(int num) { blackJackEnemyNum = num; }
    void SetPlayerGamePointNum(int num) { playerGamePointNum = num; }
    void SetEnemyGamePointNum(int num) { enemyGamePointNum = num; }
    void SetRoundCountZeroOne(int num) { zeroOneRoundCount = num; }
    void SetRoundCountBlackJack(int num) { blackJackRoundCount = num; }
    void SetPreScorePlayer(int num, int shotCount);
    void SetPreScoreEnemy(int num, int shotCount);
    // Shows the first 3 - shotCount hyphens: the slots of the darts a side will not throw.
    void SetPlayerHyphen(int shotCount);
    void SetEnemyHyphen(int shotCount);

    // Pictures: which side's colours the icons and frames wear.
    void DartsShotUpdate();
    void DartsFrameUpdate();
    void DartsFrameUpdate(bool isPlayer) { framePlayerColours = isPlayer; }
    void SetEnemyName(int enemyType);

    // Time gauges; the width is the bar's horizontal scale.
    void TimeGaugeInitialize(float limitTime);
    void TimeGaugeUpdate();
    void ResetTimeGauge() { timeGaugeScale = initTimeGaugeScale; }
    void TimeGaugeInitializeZeroOne(float limitTime);
    void TimeGaugeUpdateZeroOne(Darts* darts);
    void ResetTimeGaugeZeroOne() { timeGaugeScaleZeroOne = initTimeGaugeScaleZeroOne; }

    bool IsGaugeUpdateBlackJack() const { return isGaugeUpdateBlackJack; }
    void SetIsGaugeUpdateBlackJack(bool v) { isGaugeUpdateBlackJack = v; }
    bool IsTimeUpBust() const { return isTimeUpBustBlackJack; }
    void SetIsTimeUpBust(bool v) { isTimeUpBustBlackJack = v; }
    bool IsGaugeUpdateZeroOne() const { return isGaugeUpdateZeroOne; }
    void SetIsGaugeUpdateZeroOne(bool v) { isGaugeUpdateZeroOne = v; }
    bool IsTimeUpBustZeroOne() const { return isTimeUpBustZeroOne; }
    void SetIsTimeUpBustZeroOne(bool v) { isTimeUpBustZeroOne = v; }
    bool IsZeroOneTimeUpMiss() const { return isZeroOneTimeUpMiss; }
    void SetIsZeroOneTimeUpMiss(bool v) { isZeroOneTimeUpMiss = v; }

    // The state itself, read by the widgets and by tests.
    bool mainGUIVisible = true;
    bool pauseButtonVisible = false;
    bool touchCoverVisible = false;
    bool zeroOneUIVisible = false;
    bool blackJackUIVisible = false;
    bool tutorialUIVisible = false;
    bool zeroOneClearUIVisible = true;
    bool blackJackShotPlayerVisible = true;
    bool blackJackShotEnemyVisible = true;
    bool framesVisible = true;
    bool bustPlayerVisible = false;
    bool bustEnemyVisible = false;
    std::array<bool, SHOT_NUM> dartsShotNum{true, true, true};
    std::array<bool, 5> dartsShotNumTutorial{true, true, true, true, true};
    std::array<bool, SHOT_NUM> shotNumBlackJackPlayer{true, true, true};
    std::array<bool, SHOT_NUM> shotNumBlackJackEnemy{true, true, true};
    std::array<bool, SHOT_NUM> preScorePlayerVisible{};
    std::array<bool, SHOT_NUM> preScoreEnemyVisible{};
    std::array<int, SHOT_NUM> preScorePlayer{};
    std::array<int, SHOT_NUM> preScoreEnemy{};
    int playerHyphen = 0;  // hyphens shown, counted from the last slot
    int enemyHyphen = 0;
    int zeroOnePlayerNum = 0, zeroOneEnemyNum = 0;
    int blackJackPlayerNum = 0, blackJackEnemyNum = 0;
    int playerGamePointNum = 0, enemyGamePointNum = 0;
    int zeroOneRoundCount = 0, blackJackRoundCount = 0;
    bool shotPlayerColours = true;   // "darts_arrow_pc" rather than "darts_arrow_npc"
    bool framePlayerColours = true;  // "darts_arrow_table_pc" rather than "_npc"
    std::string enemyNameSprite = "zeroone_score_name_1";

    float initTimeGaugeScale = 1, timeGaugeScale = 1, oneSecondSubRate = 0;
    float initTimeGaugeScaleZeroOne = 1, timeGaugeScaleZeroOne = 1;
    float oneSecondSubRateZeroOne = 0;

private:
    bool isGaugeUpdateBlackJack = true;
    bool isTimeUpBustBlackJack = false;
    bool isGaugeUpdateZeroOne = true;
    bool isZeroOneTimeUpMiss = false;
    bool isTimeUpBustZeroOne = false;
};

}  // namespace darts
