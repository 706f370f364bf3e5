#pragma once
// The effects director as state: which announcement or banner was started last, the banner
// flags the match waits for, and the opponent's message windows. Every Start operation is
// written to the event stream as an "effect"; banners end after their motion time and run
// their closing waits, as the widgets will once they draw.
#include <string>
#include <string_view>

#include "core/singleton.h"

namespace darts {

class ProductionManager : public Singleton<ProductionManager> {
public:
    // Seconds a banner's fall motion takes before its end operation is called back; scene
    // content, here a setting.
    float roundMotionTime = 1.0f;
    float turnMotionTime = 1.0f;
    float blackJackWindowMotionTime = 1.0f;

    void Expose(Messages& m) override;

    // Scoring announcements.
    void StartTon80Animation() { Effect("StartTon80Animation"); }
    void StartHatTrickAnimation() { Effect("StartHatTrickAnimation"); }
    void StartHighTonAnimation() { Effect("StartHighTonAnimation"); }
    void StartLowTonAnimation() { Effect("StartLowTonAnimation"); }
    void StartBullAnimation() { Effect("StartBullAnimation"); }
    void StartDoubleAnimation() { Effect("StartDoubleAnimation"); }
    void StartTripleAnimation() { Effect("StartTripleAnimation"); }
    void StartMissAnimation() { Effect("StartMissAnimation"); }
    void StartBustAnimation() { Effect("StartBustAnimation"); }
    void StartCenterScoreAnimation(int score) { Effect("StartCenterScoreAnimation", score); }
    void StartUnderScoreAnimation(int score) { Effect("StartUnderScoreAnimation", score); }
    // Calls one of the argument-free announcements above by its name.
    void StartByName(std::string_view name);

    // Round and turn banners.
    void StartRoundAnimation();
    void EndRoundAnimation();
    void StartPlayerTurnAnimation();
    void EndPlayerTurnAnimation();
    void StartEnemyTurnAnimation();
    void EndEnemyTurnAnimation();

    // The Black Jack round-result window; winner is a StageFlowBase::Winner value.
    void StartBlackJackWindow();
    void EndBlackJackWindow();
    void BlackJackResult(int winner);
    void SetBlackJackRoundNum(int num) { blackJackRoundNum = num; }
    void SetBlackJackGamePoint(int numPlayer, int numEnemy);

    // Final banners and the opponent's closing message; result is a BattleResult value.
    void StartWinAnimation();
    void StartLoseAnimation();
    void StartDrawAnimation();
    void StartResultCharaMessageWindowAnimation(int result);
    void EndResultCharaMessageWindowAnimation();

    bool IsPlayerTurnAnimationEnd() const { return isPlayerTurnAnimationEnd; }
    void SetIsPlayerTurnAnimationEnd(bool v) { isPlayerTurnAnimationEnd = v; }
    bool IsEnemyTurnAnimationEnd() const { return isEnemyTurnAnimationEnd; }
    void SetIsEnemyTurnAnimationEnd(bool v) { isEnemyTurnAnimationEnd = v; }
    bool IsOffsetUnder() const { return isOffsetUnder; }
    void SetIsOffsetUnder(bool v) { isOffsetUnder = v; }
    bool GameStartExist() const { return isGameStartExist; }
    void SetGameStartExist(bool v) { isGameStartExist = v; }
    // The opponent's opening or character message is on screen (its windows set these).
    bool IsCharaBeginingMessage() const { return isCharaBeginingMessage; }
    void SetIsCharaBeginingMessage(bool v) { isCharaBeginingMessage = v; }
    bool IsCharaMessage() const { return isCharaMessage; }
    void SetIsCharaMessage(bool v) { isCharaMessage = v; }

    // What is on screen, for the widgets and tests.
    std::string lastEffect;
    int roundNum = 0;
    bool roundBannerVisible = false;
    bool playerTurnBannerVisible = false;
    bool enemyTurnBannerVisible = false;
    bool blackJackWindowVisible = false;
    std::string blackJackResultSprite;
    int blackJackRoundNum = 0;
    int blackJackGamePointPlayer = 0, blackJackGamePointEnemy = 0;
    std::string blackJackPointPlayerSprite, blackJackPointEnemySprite;
    bool winBannerVisible = false, loseBannerVisible = false, drawBannerVisible = false;
    bool resultMessageVisible = false;
    int resultMessageResult = -1;

private:
    void Effect(std::string_view name);
    void Effect(std::string_view name, int arg);
    Sequence RoundMotion();
    Sequence EndRound();
    Sequence PlayerTurnMotion();
    Sequence EndPlayerTurn();
    Sequence EnemyTurnMotion();
    Sequence EndEnemyTurn();
    Sequence BlackJackWindowMotion();
    Sequence EndBlackJackWindowSequence();

    bool isPlayerTurnAnimationEnd = false;
    bool isEnemyTurnAnimationEnd = false;
    bool isOffsetUnder = false;
    bool isGameStartExist = false;
    bool isCharaBeginingMessage = false;
    bool isCharaMessage = false;
};

}  // namespace darts
