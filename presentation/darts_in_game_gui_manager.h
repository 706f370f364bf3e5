#pragma once
// The match HUD: both totals, the round, game points, dart icons, the Black Jack per-dart
// slots with hyphens and bust marks, the name plate, the two time gauges, the pause button
// and the touch cover. Every setter keeps a plain state (read by tests and the event
// stream) and drives the scene's widgets when the overlay has wired them.
#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/math.h"

namespace darts {

class Darts;
class NumberCounter;
class Sprite;

class DartsInGameGUIManager : public Singleton<DartsInGameGUIManager> {
public:
    static constexpr int SHOT_NUM = 3;
    static constexpr int RULE_NUM = 2;

    // --- Scene references (wired by the overlay; every one may be missing) ---
    Weak<GameObject> mainGUI;
    Weak<GameObject> pauseGUI;
    Weak<GameObject> pauseButton;
    Weak<GameObject> touchCover;
    std::vector<Weak<GameObject>> zeroOneClearUI;
    Weak<GameObject> dartsZeroOneUI;
    Weak<NumberCounter> DartsZeroOnePlayerNumSingle, DartsZeroOnePlayerNumDouble,
        DartsZeroOnePlayerNumTriple;
    Weak<NumberCounter> DartsZeroOneEnemyNumSingle, DartsZeroOneEnemyNumDouble,
        DartsZeroOneEnemyNumTriple;
    std::vector<Weak<GameObject>> dartsShotNum;
    std::vector<Weak<Sprite>> zeroOneShotSprite;
    std::array<Weak<Sprite>, RULE_NUM> frameSprite;
    std::array<Weak<Sprite>, RULE_NUM> enemyNameSprites;
    Weak<NumberCounter> zeroOneRoundCount, blackJackRoundCount;
    Weak<GameObject> dartsBlackJackUI;
    Weak<NumberCounter> DartsBlackJackPlayerNumSingle, DartsBlackJackPlayerNumDouble,
        DartsBlackJackPlayerNumTriple;
    Weak<NumberCounter> DartsBlackJackEnemyNumSingle, DartsBlackJackEnemyNumDouble,
        DartsBlackJackEnemyNumTriple;
    Weak<NumberCounter> PlayerGamePointNumSingle, PlayerGamePointNumDouble;
    Weak<NumberCounter> EnemyGamePointNumSingle, EnemyGamePointNumDouble;
    Weak<GameObject> dartsShotBlackJackPlayer, dartsShotBlackJackEnemy;
    std::vector<Weak<GameObject>> dartsShotNumBlackJackPlayer, dartsShotNumBlackJackEnemy;
    std::vector<Weak<GameObject>> preScorePlayerSingle, preScorePlayerDouble;
    std::vector<Weak<GameObject>> preScoreEnemySingle, preScoreEnemyDouble;
    // The first entries are the marks of the last slots (see SetPlayerHyphen).
    std::vector<Weak<GameObject>> PlayerHyphen, EnemyHyphen;
    Weak<GameObject> blackJackBustPlayerUI, blackJackBustEnemyUI;
    Weak<GameObject> dartsTutorialUI;
    std::vector<Weak<GameObject>> dartsShotNumTutorial;
    std::vector<Weak<GameObject>> HelpAndRetireButton;
    // The gauge length is the bar's horizontal scale.
    Weak<GameObject> bjTimeGauge, ZeroOneTimeGauge;

    void Expose(Messages& m) override;

    // Visibility and touch.
    void SetVisibleMainGUI(bool visible);
    void SetVisiblePauseButton(bool visible);
    void SetCanTouch(bool val);
    void SetVisibleDartsZeroOneUI(bool visible);
    void SetVisibleDartsBlackJack(bool visible);
    void SetVisibleDartsTutorialUI(bool visible);
    void SetVisibleZeroOneClearUI(bool visible);
    void SetVisibleBlackJackClearUI(bool visible);
    void SetVisibleDartsShot(bool visible);
    void SetVisibleDartsShotNum(int shotCount, bool visible);
    void SetVisibleDartsShotTutorial(bool visible);
    void SetVisibleDartsShotNumTutorial(int shotCount, bool visible);
    void SetVisibleBlackJackShotPlayer(bool visible);
    void SetVisibleBlackJackShotEnemy(bool visible);
    void SetVisibleBlackJackShotNumPlayer(int shotCount, bool visible);
    void SetVisibleBlackJackShotNumEnemy(int shotCount, bool visible);
    void SetVisibleBlackJackPlayer(bool visible);
    void SetVisibleBlackJackEnemy(bool visible);
    void SetVisiblePreScorePlayer(bool visible);
    void SetVisiblePreScoreEnemy(bool visible);
    void SetVisibleHyphenPlayer(bool visible);
    void SetVisibleHyphenEnemy(bool visible);
    void SetVisibleBlackJackBustUI(bool visible);
    void SetVisibleBlackJackBustPlayer(bool visible);
    void SetVisibleBlackJackBustEnemy(bool visible);
    void SetVisibleHelpAndRetireButton(bool visible);

    // Numbers: each shows one widget of its group, chosen by the number's size.
    void SetDartsZeroOnePlayerNum(int num);
    void SetDartsZeroOneEnemyNum(int num);
    void SetDartsBlackJackPlayerNum(int num);
    void SetDartsBlackJackEnemyNum(int num);
    void SetPlayerGamePointNum(int num);
    void SetEnemyGamePointNum(int num);
    void SetRoundCountZeroOne(int num);
    void SetRoundCountBlackJack(int num);
    void SetPreScorePlayer(int num, int shotCount);
    void SetPreScoreEnemy(int num, int shotCount);
    // Shows the first 3 - shotCount hyphens: the slots of the darts a side will not throw.
    void SetPlayerHyphen(int shotCount);
    void SetEnemyHyphen(int shotCount);

    // Pictures: which side's colours the icons and frames wear.
    void DartsShotUpdate();
    void DartsFrameUpdate();
    void DartsFrameUpdate(bool isPlayer);
    void SetEnemyName(int enemyType);

    // Time gauges; the width is the bar's horizontal scale.
    void TimeGaugeInitialize(float limitTime);
    void TimeGaugeUpdate();
    void ResetTimeGauge();
    void TimeGaugeInitializeZeroOne(float limitTime);
    void TimeGaugeUpdateZeroOne(Darts* darts);
    void ResetTimeGaugeZeroOne();

    // Pause and help, bound to the scene's buttons.
    void ShowPauseMenu();
    void ClosePauseMenu();
    void OpenClubSelectMenu();
    void ShowHelp();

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

    // The state itself, read by tests.
    bool mainGUIVisible = true;
    bool pauseButtonVisible = false;
    bool pauseMenuVisible = false;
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
    bool helpAndRetireVisible = true;
    std::array<bool, SHOT_NUM> dartsShotNumVisible{true, true, true};
    std::array<bool, 5> dartsShotNumTutorialVisible{true, true, true, true, true};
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
    int zeroOneRoundNum = 0, blackJackRoundNum = 0;
    bool shotPlayerColours = true;   // "darts_arrow_pc" rather than "darts_arrow_npc"
    bool framePlayerColours = true;  // "darts_arrow_table_pc" rather than "_npc"
    std::string enemyNameSprite = "zeroone_score_name_1";

    // Gauges: the bar's full scale, its horizontal part and the loss per second.
    Vec3 initTimeGaugeScaleVec{1, 1, 1}, initTimeGaugeScaleZeroOneVec{1, 1, 1};
    float initTimeGaugeScale = 1, timeGaugeScale = 1, oneSecondSubRate = 0, xScale = 1;
    float initTimeGaugeScaleZeroOne = 1, timeGaugeScaleZeroOne = 1;
    float oneSecondSubRateZeroOne = 0, xScaleZeroOne = 1;

private:
    void ApplyGauge(GameObject* bar, float x);
    float ReadGauge(GameObject* bar, float fallback) const;

    bool isGaugeUpdateBlackJack = true;
    bool isTimeUpBustBlackJack = false;
    bool isGaugeUpdateZeroOne = true;
    bool isZeroOneTimeUpMiss = false;
    bool isTimeUpBustZeroOne = false;
};

}  // namespace darts
