#pragma once
// The match's presentation director: the scoring announcements, the round, turn and result
// banners the match waits for, the Black Jack round-result window and the opponent's message
// windows. Each Start operation shows its element and starts its motion; the element's
// animation calls the matching End operation, whose closing sequence hides it again. Every
// Start is also written to the event stream as an "effect", every End as an "effectEnd".
// Elements the overlay has not wired fall back to a timed motion, so a bare match still runs.
#include <map>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/math.h"

namespace darts {

class AutoTextSetter;
class FallBouncingAnimation;
class NumberCounter;
class ScaleBouncingAnimation;
class Sprite;
class UICamera;

class ProductionManager : public Singleton<ProductionManager> {
public:
    // Seconds a fall motion takes when its element is not wired; the overlay sets these to
    // its chains' lengths.
    float roundMotionTime = 1.0f;
    float turnMotionTime = 1.0f;
    float blackJackWindowMotionTime = 1.0f;
    float messageWindowMotionTime = 1.0f;
    float effectMotionTime = 0.6f;

    // --- Frame ---
    float screenHeightTop = 0, screenHeightBottom = 0;
    Weak<UICamera> viewCamera;

    // --- Scoring effects ---
    Weak<ScaleBouncingAnimation> UnderScoreAnimation;
    Weak<NumberCounter> UnderScoreNumSingle, UnderScoreNumDouble, UnderScoreNumTriple;
    Weak<ScaleBouncingAnimation> CenterScoreAnimation;
    Weak<NumberCounter> CenterScoreNumSingle, CenterScoreNumDouble;
    Weak<FallBouncingAnimation> BullAnimation, DoubleAnimation, TripleAnimation, MissAnimation,
        BustAnimation;
    Weak<Sprite> BullSprite, DoubleSprite, TripleSprite, MissSprite, BustSprite;
    Weak<ScaleBouncingAnimation> LowTonAnimation, HighTonAnimation, HatTrickAnimation,
        Ton80Animation;
    Vec3 InitBullPos, InitDoublePos, InitTriplePos, InitMissPos, InitBustPos;

    // --- Banners and the Black Jack window ---
    Weak<FallBouncingAnimation> RoundAnimation;
    Weak<NumberCounter> RoundNum;
    Weak<FallBouncingAnimation> PlayerTurnAnimation, EnemyTurnAnimation;
    Weak<ScaleBouncingAnimation> WinAnimation, LoseAnimation, DrawAnimation;
    Weak<GameObject> blackJackWindow;
    Weak<FallBouncingAnimation> blackJackWindowAnimation;
    Weak<Sprite> blackJackResult;
    Weak<NumberCounter> blackJackRoundNumCounter;
    Weak<NumberCounter> blackJackGamePointNumPlayer, blackJackGamePointNumEnemy;
    Weak<Sprite> blackJackPointPlayer, blackJackPointEnemy;
    Vec3 InitRoundPos, InitPlayerTurnPos, InitEnemyTurnPos, initBlackJackWindowAnimationPos;

    // --- The opponent's message windows ---
    Weak<FallBouncingAnimation> enemyMessageWindowAnimation;
    Weak<AutoTextSetter> enemyMessageWindowText;
    Weak<Sprite> charaImage;
    Vec3 InitEnemyMessageWindowPos;
    Weak<FallBouncingAnimation> enemyStartMessageAnimation;
    Weak<AutoTextSetter> enemyStartMessage;
    Weak<Sprite> startMessageCharaImage;
    Weak<FallBouncingAnimation> resultMessageAnimation;
    Weak<AutoTextSetter> resultMessageText;
    Weak<Sprite> resultCharaImage;

    void OnStart() override;
    void Expose(Messages& m) override;

    // Scoring announcements.
    void StartUnderScoreAnimation(int num);
    void StartCenterScoreAnimation(int num);
    void StartBullAnimation();
    void StartDoubleAnimation();
    void StartTripleAnimation();
    void StartMissAnimation();
    void StartBustAnimation();
    void StartLowTonAnimation();
    void StartHighTonAnimation();
    void StartHatTrickAnimation();
    void StartTon80Animation();
    void EndUnderScoreAnimation();
    void EndCenterScoreAnimation();
    void EndBullAnimation();
    void EndDoubleAnimation();
    void EndTripleAnimation();
    void EndMissAnimation();
    void EndBustAnimation();
    void EndLowTonAnimation();
    void EndHighTonAnimation();
    void EndHatTrickAnimation();
    void EndTon80Animation();
    // Calls one of the argument-free announcements above by its name.
    void StartByName(std::string_view name);
    // Multiplies the element's y by the interface camera's target / native height.
    void AutoHeightScale(GameObject* element);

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
    void SetBlackJackRoundNum(int num);
    void SetBlackJackGamePoint(int numPlayer, int numEnemy);

    // Final banners. They stay up until the result screen opens (see
    // EndResultCharaMessageWindowAnimation); their own end operations do nothing.
    void StartWinAnimation();
    void StartLoseAnimation();
    void StartDrawAnimation();
    void EndWinAnimation() {}
    void EndLoseAnimation() {}
    void EndDrawAnimation() {}

    // The opponent's windows. battleResult is the opponent's own StageFlowBase::BattleResult.
    void StartEnemyMessageWindowAnimation();
    void EndEnemyMessageWindowAnimation();
    void EventSucceed();
    void EventFailed();
    void SucceedPrevPage();
    void FailedPrevPage();
    void SetVisibleEnemyMessageWindow(bool visible);
    void StarttBeginingEnemyMessageWindowAnimation();
    void EndBeginingEnemyMessageWindowAnimation();
    void StartResultCharaMessageWindowAnimation(int battleResult);
    // Hides the result window, and with it the final banners, as the result screen opens.
    void EndResultCharaMessageWindowAnimation();
    void SetCharaImage(Sprite* sprite, const std::string& spriteName);
    // The text's file name becomes its base name (as the scene set it) + the opponent's
    // suffix; no reload.
    void SetCharaText(AutoTextSetter* text);
    // The event window's base file name: "EnemyMessage" in zero-one and the tutorial,
    // "EnemyMessageBlackJack" in Black Jack.
    static const char* EventTextBase(bool blackJack);
    // "_charlie" ... "_bunny"; anything outside 0..5 reads as "_bunny".
    static const char* CharaSuffix(int enemy);

    bool IsPlayerTurnAnimationEnd() const { return isPlayerTurnAnimationEnd; }
    void SetIsPlayerTurnAnimationEnd(bool v) { isPlayerTurnAnimationEnd = v; }
    bool IsEnemyTurnAnimationEnd() const { return isEnemyTurnAnimationEnd; }
    void SetIsEnemyTurnAnimationEnd(bool v) { isEnemyTurnAnimationEnd = v; }
    bool IsOffsetUnder() const { return isOffsetUnder; }
    void SetIsOffsetUnder(bool v) { isOffsetUnder = v; }
    bool GameStartExist() const { return isGameStartExist; }
    void SetGameStartExist(bool v) { isGameStartExist = v; }
    bool IsCharaBeginingMessage() const { return isCharaBeginingMessage; }
    void SetIsCharaBeginingMessage(bool v) { isCharaBeginingMessage = v; }
    bool IsCharaMessage() const { return isCharaMessage; }
    void SetIsCharaMessage(bool v) { isCharaMessage = v; }

    // What is on screen, for tests.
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
    bool enemyMessageVisible = false, beginingMessageVisible = false;
    bool resultMessageVisible = false;
    int resultMessageResult = -1;

private:
    // One member of the stamp family.
    struct Stamp {
        const char* name;
        Weak<FallBouncingAnimation> ProductionManager::*element;
        Weak<Sprite> ProductionManager::*sprite;
        Vec3 ProductionManager::*initPos;
        float yAbove, yBelow;
        const char* spritePc;
        const char* spriteNpc;
    };
    static const Stamp kStamps[5];
    void StartStamp(const Stamp& s);
    Sequence EndStamp(int index);
    void StartAward(Weak<ScaleBouncingAnimation> ProductionManager::*element, const char* name,
                    bool resetScale, bool refuseTouch, bool place, const char* endName);
    Sequence EndAward(Weak<ScaleBouncingAnimation> ProductionManager::*element, bool toOrigin);
    Sequence EndScore(Weak<ScaleBouncingAnimation> ProductionManager::*element);
    // Starts an element's fall chain with its screen scaling, or the timed fallback.
    Vec2 ScaleOf(GameObject* element);
    void StartFall(FallBouncingAnimation* anim, Vec3& initPos, const char* fallbackEnd,
                   float fallbackTime);
    Sequence FallbackMotion(std::string end, float seconds);
    void StartFinal(Weak<ScaleBouncingAnimation>& banner, bool& state, const char* name);

    Sequence EndRound();
    Sequence EndPlayerTurn();
    Sequence EndEnemyTurn();
    Sequence EndBlackJackWindowSequence();
    Sequence EndEnemyMessageWindow();
    Sequence EndBeginingEnemyMessageWindow();

    bool PlayerTurn() const;
    void RefuseTouch();
    void GrantTouch();
    void Effect(std::string_view name);
    void Effect(std::string_view name, int arg);
    void EffectEnd(std::string_view name);
    int EnemyNumber() const;
    void PageReturn(int pages);
    // A text's file name as first seen here, before any suffix was added.
    const std::string& TextBase(AutoTextSetter* text);
    void ShowFirstPage(AutoTextSetter* text);

    bool isPlayerTurnAnimationEnd = false;
    bool isEnemyTurnAnimationEnd = false;
    bool isOffsetUnder = false;
    bool isGameStartExist = false;
    bool isCharaBeginingMessage = false;
    bool isCharaMessage = false;
    std::map<const AutoTextSetter*, std::string> mTextBases;
};

}  // namespace darts
