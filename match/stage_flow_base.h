/*
 * Holds the state of one match and declares the steps that change it. OnStart prepares the fields,
 * CompleteFadeIn starts UpdateTime, and that loop calls a turn step chosen by dartsRules and
 * isPlayerTurn. Turn steps start timed sequences such as EnemyShotInterval and ChangePlayerTurn,
 * and one-shot flags keep a step from starting the same sequence on the next frame. Other objects
 * take part through the setters, for instance by raising the shot count or asking for a camera
 * reset, and the loop picks the change up when it next reads the field.
 */
#pragma once
// The match controller: owns the rule set, the opponent, both sides' totals, whose turn it is,
// the counters, the Black Jack game points and the darts of the turn. It is a blackboard the
// dart, the aiming input, the cameras, the opponent, the HUD and the effects director read and
// write; its per-frame loop reacts to what it finds on the next frame.
#include <array>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "menus/stage_select_types.h"
#include "platform/math.h"

namespace darts {

class Darts;
class DartsCamera;
class DartsController;

class StageFlowBase : public Singleton<StageFlowBase> {
public:
    // None selects no turn step in UpdateTime, so the loop then runs without play.
    enum class Rules { Tutorial = 0, BlackJack = 1, ZeroOne = 2, None = 3 };
    enum class BlackJackRules { Score21 = 0, Score51 = 1 };
    // OnStart passes the value to the HUD as an int, so renumbering changes which opponent the HUD
    // is told to name.
    enum class EnemyType { Charlie = 0, Bob = 1, Sarah = 2, Steve = 3, Bartender = 4, Bunny = 5 };
    enum class BattleResult { Win = 0, Lose = 1, Draw = 2 };
    // Unlike BattleResult, this has None for the case where no winner is settled.
    enum class Winner { Player = 0, Enemy = 1, Draw = 2, None = 3 };
    using ClassType = StageSelectTypes::ClassType;

    // The stage a win unlocks; unlockStageNo -1 means none.
    struct ClearReward {
        ClassType unlockClass = ClassType::Standard;
        int unlockStageNo = -1;
        ClassType UnlockClass() const { return unlockClass; }
        int UnlockStageID() const { return unlockStageNo; }
    };

    // roundCount runs from 0 to 7 during play; reaching 8 ends a zero-one match.
    static constexpr int MAX_ROUND = 8;
    // Size of mDarts. The player's step adds a dart while DartsRegisterCount is at most 4, so the
    // highest index it reaches is 5, the last slot.
    static constexpr int MAX_DARTS_REGSTER = 6;
    static constexpr int MAX_ZERO_ONE_SHOT_NUM = 3;
    static constexpr int MAX_BLACK_JACK_SHOT_NUM = 1;
    static constexpr int MAX_BLACK_JACK_CHANGE_NUM = 6;
    // Two turns, one per side, make a round.
    static constexpr int MAX_TURN = 2;
    static constexpr int MAX_SCORE_BLACK_JACK21 = 21;
    static constexpr int MAX_SCORE_BLACK_JACK51 = 51;
    static constexpr float SHOT_TIME_INTERVAL = 1.5f;
    // Size of both score-save arrays; they share one index, so they must stay equally long.
    static constexpr int MAX_SCORE_SAVE = 6;

    static const char* RulesName(Rules r);
    static const char* BattleResultName(BattleResult r);
    static const char* WinnerName(Winner w);

    // --- Scene settings, authored with each scene ---
    Rules dartsRules = Rules::ZeroOne;
    EnemyType enemyName = EnemyType::Charlie;
    // Start total for both sides in zero-one.
    int InitializeCount = 301;
    // Also decides which side gets the round animation and which gets the turn banner at a turn
    // change.
    bool isStarterPlayer = true;
    // Handed to the HUD's time gauge at set-up, for Black Jack and zero-one alike.
    float limitTime = 15.0f;
    // The dart template: the engine template every dart is created from.
    std::string darts_arrow = "darts_arrow";
    std::string texRuleBlackJack21 = "rule_blackjack21";
    std::string texRuleBlackJack51 = "rule_blackjack51";
    std::string texRuleZeroOne = "rule_zeroone";
    std::string texTutorial = "rule_tutorial";
    std::string leaderboadID;
    std::string leaderboardID_Android;
    ClearReward clearReward;
    // The scene's name when no game state supplies it (tests, tools).
    std::string sceneNameOverride;

    // --- Engine callbacks ---
    void OnCreate() override;
    void OnStart() override;
    void Expose(Messages& m) override;
    void CompleteFadeIn();

    // --- Registration ---
    bool RegisterDarts(Darts* darts);
    // Kept as a plain pointer, unlike the darts and the camera: it does not turn null when the
    // object goes, so the controller must outlive its use here.
    void RegisterDartsController(DartsController* controller) { mDartsController = controller; }
    void RegisterPlayerCamera(DartsCamera* playerCamera);
    // Also a plain pointer; CenterPoint() returns null until a point is registered.
    void RegisterCenterPoint(Transform* point) { mCenterPoint = point; }

    // --- Queries ---
    Rules GetDartsRules() const { return dartsRules; }
    BlackJackRules GetBlackJackRules() const { return blackJackRules; }
    EnemyType GetEnemyName() const { return enemyName; }
    bool GetIsStarterPlayer() const { return isStarterPlayer; }
    const ClearReward& Reward() const { return clearReward; }
    const std::string& LeaderboardID() const;
    // Register slot of a dart, or -1.
    int IndexOfDarts(const Darts* darts) const;
    Darts* GetDarts(int index) const;
    // Null while the slot is still empty, as between an opponent's throw and the creation of the
    // next dart, so test it before use.
    Darts* CurrentDarts() const { return GetDarts(DartsRegisterCount); }
    DartsCamera* PlayerCamera() const;
    Transform* CenterPoint() const { return mCenterPoint; }
    const std::string& SceneName() const { return sceneName; }
    // Reads Win from the start, as that is the field's initial value; it means something once a
    // result has been stored.
    BattleResult GetBattleResult() const { return battleResult; }
    int TurnCount() const { return turnCount; }
    int ChangeCount() const { return changeCount; }
    // Index of the slot the two save functions write to, not a count of filled slots they keep up
    // to date.
    int BlackJackSaveCount() const { return blackJackSaveCount; }
    int PlayerDartsVisibleCount() const { return playerDartsVisibleCount; }
    int EnemyDartsVisibleCount() const { return enemyDartsVisibleCount; }
    bool IsCompleteFadeIn() const { return isCompleteFadeIn; }
    bool IsPauseVisible() const { return isPauseVisible; }
    bool IsGaugeUpdate() const { return isGaugeUpdate; }
    bool IsPlayerChangeReady() const { return isPlayerChangeReady; }
    bool IsEnemyChangeReady() const { return isEnemyChangeReady; }
    bool IsDartsMove() const { return isDartsMove; }
    Vec3 InitCameraPos() const { return initCameraPos; }
    Vec3 InitPlayerCameraPos() const { return initPlayerCameraPos; }

    // --- Black Jack score-save record ---
    void BlackJackScoreSaveString(std::string tag);
    void BlackJackScoreSaveInt(int score);
    const std::string& GetBlackJackScoreDataString(int index) const;
    int GetBlackJackScoreDataInt(int index) const;
    const std::array<std::string, MAX_SCORE_SAVE>& BlackJackScoreDataString() const {
        return blackJackScoreDataString;
    }

    // --- The per-frame loop and its steps ---
    Sequence UpdateTime();
    // Relies on isCameraReset still being set, so it must run before UpdateTime clears that flag.
    void DartsPositioning();
    void NumberReset();
    void PlayerTurnZeroOne();
    void EnemyTurnZeroOne();
    // Stopped from outside by EnemyTurnZeroOne once the third dart counts or the total reaches 0.
    Sequence EnemyShotInterval();
    // Serves both directions: it reads isPlayerTurn to see which side has just finished.
    Sequence ChangePlayerTurn();
    void PlayerTurnBlackJack();
    void EnemyTurnBlackJack();
    Sequence ChangePlayerTurnBlackJack();
    void GamePointCheck();
    // Hands back three results through its reference parameters and leaves the match itself
    // unchanged.
    void GetGamePointsAndWiner(int& gamePointPlayer, int& gamePointEnemy, Winner& winner) const;

    // --- Match end ---
    Sequence WaitStageClear();
    void TutorialStageClear();
    void StageClear();
    Sequence UpdateStageClear();
    void Restart();
    void GotoTitle();
    void LoseGotoTitle();

    // --- Properties ---
    int PlayerSumScore() const { return playerSumScore; }
    void SetPlayerSumScore(int v) { playerSumScore = v; }
    int EnemySumScore() const { return enemySumScore; }
    void SetEnemySumScore(int v) { enemySumScore = v; }
    // ChangePlayerTurn copies the running total here, so during a turn it still holds the value
    // from before the turn's first dart.
    int RoundStartSumScorePlayer() const { return roundStartSumScorePlayer; }
    void SetRoundStartSumScorePlayer(int v) { roundStartSumScorePlayer = v; }
    int RoundStartSumScoreEnemy() const { return roundStartSumScoreEnemy; }
    void SetRoundStartSumScoreEnemy(int v) { roundStartSumScoreEnemy = v; }
    int RoundSumScore() const { return roundSumScore; }
    void SetRoundSumScore(int v) { roundSumScore = v; }
    int BullCount() const { return bullCount; }
    void SetBullCount(int v) { bullCount = v; }
    // Darts counted in the current turn. A value above 2 ends a zero-one turn, and
    // ChangePlayerTurn puts it back to 0; the tutorial ends on 4.
    int DartsShotCount() const { return dartsShotCount; }
    void SetDartsShotCount(int v) { dartsShotCount = v; }
    // Every dart the player has thrown in this match, forced ones included: the result
    // screen ranks a zero-one win by it.
    int PlayerDartsThrown() const { return playerDartsThrown; }
    // Unlike dartsShotCount, this is not reset at a turn change.
    void CountPlayerDart() { ++playerDartsThrown; }
    int ShotCountBlackJackPlayer() const { return shotCountBlackJackPlayer; }
    void SetShotCountBlackJackPlayer(int v) { shotCountBlackJackPlayer = v; }
    int ShotCountBlackJackEnemy() const { return shotCountBlackJackEnemy; }
    void SetShotCountBlackJackEnemy(int v) { shotCountBlackJackEnemy = v; }
    int BlackJackPlayerShowSumScore() const { return blackJackPlayerShowSumScore; }
    void SetBlackJackPlayerShowSumScore(int v) { blackJackPlayerShowSumScore = v; }
    int BlackJackEnemyShowSumScore() const { return blackJackEnemyShowSumScore; }
    void SetBlackJackEnemyShowSumScore(int v) { blackJackEnemyShowSumScore = v; }
    int BlackJackMaxScore() const { return blackJackMaxScore; }
    void SetBlackJackMaxScore(int v) { blackJackMaxScore = v; }
    int RoundCount() const { return roundCount; }
    void SetRoundCount(int v) { roundCount = v; }
    bool IsPlayerTurn() const { return isPlayerTurn; }
    void SetIsPlayerTurn(bool v) { isPlayerTurn = v; }
    // Kept apart from isPlayerTurn, though ChangePlayerTurn flips both; set one without the other
    // and SideName() disagrees with the side in play.
    bool IsPlayerAddScore() const { return isPlayerAddScore; }
    void SetIsPlayerAddScore(bool v) { isPlayerAddScore = v; }
    bool IsDisqualificationPlayer() const { return isDisqualificationPlayer; }
    void SetIsDisqualificationPlayer(bool v) { isDisqualificationPlayer = v; }
    bool IsDisqualificationEnemy() const { return isDisqualificationEnemy; }
    void SetIsDisqualificationEnemy(bool v) { isDisqualificationEnemy = v; }
    int PlayerGamePoint() const { return playerGamePoint; }
    void SetPlayerGamePoint(int v) { playerGamePoint = v; }
    int EnemyGamePoint() const { return enemyGamePoint; }
    void SetEnemyGamePoint(int v) { enemyGamePoint = v; }
    int EnemyBlackJackShotCount() const { return enemyBlackJackShotCount; }
    void SetEnemyBlackJackShotCount(int v) { enemyBlackJackShotCount = v; }
    // Slot of the opponent's dart the shot camera follows. DartsRegisterCount cannot serve, as it
    // moves on at the moment of the throw.
    int EnemyMoveCount() const { return enemyMoveCount; }
    void SetEnemyMoveCount(int v) { enemyMoveCount = v; }
    Vec3 EnemyAimPoint() const { return enemyAimPoint; }
    void SetEnemyAimPoint(Vec3 v) { enemyAimPoint = v; }
    Vec3 InitTargetCursorPos() const { return initTargetCursorPos; }
    void SetInitTargetCursorPos(Vec3 v) { initTargetCursorPos = v; }
    // A one-frame signal: the turn steps use it to move on to the next dart, then UpdateTime
    // clears it and puts the camera back.
    bool IsCameraReset() const { return isCameraReset; }
    void SetIsCameraReset(bool v) { isCameraReset = v; }
    bool IsCanTouch() const { return isCanTouch; }
    void SetIsCanTouch(bool v) { isCanTouch = v; }
    bool IsDartsRoomMove() const { return isDartsRoomMove; }
    void SetIsDartsRoomMove(bool v) { isDartsRoomMove = v; }
    bool IsTimeGaugeUpdateZeroOne() const { return isTimeGaugeUpdateZeroOne; }
    void SetIsTimeGaugeUpdateZeroOne(bool v) { isTimeGaugeUpdateZeroOne = v; }
    // Gates the shot camera in the player's turn; the opponent's step does not test it.
    bool IsUpdateCamera() const { return isUpdateCamera; }
    void SetIsUpdateCamera(bool v) { isUpdateCamera = v; }
    bool IsTurnAnimation() const { return isTurnAnimation; }
    void SetIsTurnAnimation(bool v) { isTurnAnimation = v; }
    // Once true, UpdateTime runs no more turn steps.
    bool IsStageClear() const { return isStageClear; }
    void SetIsStageClear(bool v) { isStageClear = v; }
    bool IsShotDartsTutorialEnd() const { return isShotDartsTutorialEnd; }
    void SetIsShotDartsTutorialEnd(bool v) { isShotDartsTutorialEnd = v; }
    // Seconds until the opponent's first throw, counted down by frame. The dart shows at 3, drifts
    // from 2.5 and flies below 0.
    float EnemyShotWaitTime = 0;
    // Index in mDarts of the dart in play, not the number registered. It must go back to 0
    // together with DestroyAllDarts, or CurrentDarts() looks in an empty slot.
    int DartsRegisterCount = 0;
    // Seconds gathered after the fourth tutorial dart; the last page opens at 3.
    float tutorialClearTime = 0;

    // The rule picture shown on the room's board (the texture's name).
    std::string ruleBoardTexture;

private:
    void CreateDarts(Vec3 position, bool player);
    void DestroyAllDarts();
    void DriftEnemyDarts(Darts* d);
    void EmitTurn();
    // Follows isPlayerAddScore, not isPlayerTurn.
    std::string SideName() const { return isPlayerAddScore ? "player" : "enemy"; }

    int playerSumScore = 0, enemySumScore = 0;
    int roundStartSumScorePlayer = 0, roundStartSumScoreEnemy = 0;
    // turnCount is 0 or 1 within a round; its wrap at MAX_TURN raises roundCount.
    int roundCount = 0, turnCount = 0, changeCount = 0;
    int dartsShotCount = 0;
    int playerDartsThrown = 0;
    int shotCountBlackJackPlayer = 0, shotCountBlackJackEnemy = 0;
    // Weak references: the match does not keep a dart alive, and a slot whose dart is gone reads
    // as null.
    std::array<Weak<Darts>, MAX_DARTS_REGSTER> mDarts;
    int enemyMoveCount = 0;
    int roundSumScore = 0;
    int bullCount = 0;
    int playerGamePoint = 0, enemyGamePoint = 0;
    int blackJackMaxScore = MAX_SCORE_BLACK_JACK21;
    BlackJackRules blackJackRules = BlackJackRules::Score21;
    // Must stay within 0 to 5 while scores are saved; the save functions log and drop anything
    // else.
    int blackJackSaveCount = 0;
    std::array<int, MAX_SCORE_SAVE> blackJackScoreDataInt{};
    std::array<std::string, MAX_SCORE_SAVE> blackJackScoreDataString{};
    int enemyBlackJackShotCount = 0;
    int blackJackPlayerShowSumScore = 0, blackJackEnemyShowSumScore = 0;
    int playerDartsVisibleCount = 0, enemyDartsVisibleCount = 0;
    BattleResult battleResult = BattleResult::Win;
    std::string sceneName;

    // Starts true; OnStart clears it when the opponent opens.
    bool isPlayerTurn = true;
    bool isPlayerAddScore = true;
    bool isStageClear = false;
    bool isCanTouch = false;
    bool isPauseVisible = false;
    // One-shot latches for starting ChangePlayerTurn. Each is re-armed while the other side has
    // the turn: the player's on the opponent's first frame, the opponent's when the turn returns
    // to the player.
    bool isPlayerChangeReady = true;
    bool isEnemyChangeReady = true;
    // Makes the opponent's step set its countdown once per turn; ChangePlayerTurn sets it again.
    bool isEnemyFirstFrame = true;
    // Set once EnemyShotInterval has started, so the expired countdown does not start it again.
    bool isEnemyShot = false;
    // On while the opponent's dart drifts toward its aim point. isDartsFirstMove marks that the
    // countdown has begun the first drift; EnemyShotInterval switches the later ones.
    bool isDartsMove = false;
    bool isDartsFirstMove = false;
    bool isBalckJackTimeUpdate = false;
    // Keeps the round animation from restarting while no dart has been thrown.
    bool isRoundAnimation = false;
    bool isTurnAnimation = false;
    bool isGaugeUpdate = true;
    bool isTimeGaugeUpdateZeroOne = false;
    bool isDisqualificationPlayer = false, isDisqualificationEnemy = false;
    // Latches that a dart has been brought into play; the camera reset opens them for the next
    // one.
    bool isPlayerDartsPositioning = false, isEnemyDartsPositioning = false;
    bool isCameraReset = false;
    bool isUpdateCamera = true;
    bool isDartsRoomMove = false;
    bool isShotDartsTutorialEnd = false;
    bool isCompleteFadeIn = false;

    // Where UpdateTime puts the camera after a throw. initPlayerCameraPos is a different place:
    // the position read from the scene in OnStart, restored at a turn change.
    Vec3 initCameraPos = Vec3(0, 2.65f, 0.7f);
    Vec3 initPlayerCameraPos;
    Vec3 initTargetCursorPos;
    // The drift uses its x and y; z is ignored.
    Vec3 enemyAimPoint;
    Weak<DartsCamera> mPlayerCamera;
    DartsController* mDartsController = nullptr;
    Transform* mCenterPoint = nullptr;
};

}  // namespace darts
