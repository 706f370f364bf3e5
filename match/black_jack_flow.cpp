// The Black Jack turns of the match controller: one dart a turn, a change after every dart,
// six changes a round, and the game points at each round end.
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "match/stage_flow_base.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {
// Starting place of the enemy's dart. The player's dart starts at this object's own position
// instead.
const Vec3 kEnemyDartsPos(0, 2.56f, 1);
}

// Polls the state of the player's turn and leaves the change itself to the
// ChangePlayerTurnBlackJack sequence. isPlayerChangeReady is the latch that lets one turn start
// one change; EnemyTurnBlackJack sets it again on its first frame.
void StageFlowBase::PlayerTurnBlackJack() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();
    DartsPositioning();

    // changeCount stays 0 for the whole first turn, so isRoundAnimation is needed to keep later
    // calls from restarting the animation. The change that ends the enemy's turn clears it.
    if (changeCount == 0 && !isRoundAnimation && roundCount < MAX_ROUND) {
        if (pm) pm->StartRoundAnimation();
        isRoundAnimation = true;
    }

    // A disqualified player has no throw to wait for, so the turn is passed on at once. Clearing
    // the latch also keeps the dartsShotCount check below from starting a second change.
    if (isDisqualificationPlayer && isPlayerChangeReady) {
        isPlayerChangeReady = false;
        StartSequence("ChangePlayerTurnBlackJack", &StageFlowBase::ChangePlayerTurnBlackJack);
    }

    Darts* d = CurrentDarts();
    if (DartsCamera* cam = PlayerCamera(); cam && d) {
        if (d->IsMove() && hud && hud->IsGaugeUpdateBlackJack()) cam->UpdatePosition(d);
        if (d->IsShot() && isUpdateCamera) cam->UpdateShotCamera(d);
    }

    // The change sequence sets dartsShotCount back to 0 only after its waits. Without clearing the
    // latch, the calls in between would start further changes.
    if (dartsShotCount > 0 && isPlayerTurn && isPlayerChangeReady) {
        isCanTouch = false;
        isPauseVisible = false;
        isPlayerChangeReady = false;
        StartSequence("ChangePlayerTurnBlackJack", &StageFlowBase::ChangePlayerTurnBlackJack);
        isGaugeUpdate = false;
    }

    if (isPlayerTurn && isGaugeUpdate && !isDisqualificationPlayer && pm &&
        pm->IsPlayerTurnAnimationEnd() && hud) {
        hud->TimeGaugeUpdate();
    }

    d = CurrentDarts();
    if (d && d->IsShot()) isPauseVisible = false;
    if (isDisqualificationPlayer && hud) hud->SetVisiblePauseButton(false);
}

// Drives the enemy's dart from one countdown, EnemyShotWaitTime: the dart appears at 5.0 or 3.2,
// starts to drift at 2.5 and is thrown below 0. The countdown is lowered at the end of the call,
// so the checks before it see the value the previous call left.
void StageFlowBase::EnemyTurnBlackJack() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();
    Darts* d = CurrentDarts();

    if (isDisqualificationEnemy && isEnemyChangeReady) {
        if (d) d->SetIsShot(true);
        isEnemyChangeReady = false;
        StartSequence("ChangePlayerTurnBlackJack", &StageFlowBase::ChangePlayerTurnBlackJack);
    }

    if (isEnemyFirstFrame) {
        if (changeCount == 0 && pm) pm->StartRoundAnimation();
        // An enemy that opens the round gets 10 seconds, other turns get 6. With showAt at 3.2 the
        // dart then appears after about 6.8 seconds, and in that enemy's later turns after about
        // 2.8. When the player starts, it appears after about 1 second.
        EnemyShotWaitTime = (isStarterPlayer || changeCount != 0) ? 6 : 10;
        isEnemyFirstFrame = false;
        isPlayerChangeReady = true;
    }

    float showAt = isStarterPlayer ? 5.0f : 3.2f;
    // The count doubles as the index of the shot mark to hide, so it runs through 0, 1 and 2 in a
    // round until GamePointCheck resets it. isEnemyDartsPositioning limits this to once a turn.
    if (d && !isEnemyDartsPositioning && enemyDartsVisibleCount <= 2 &&
        EnemyShotWaitTime <= showAt) {
        d->SetVisible(true);
        if (hud) hud->SetVisibleBlackJackShotNumEnemy(enemyDartsVisibleCount, false);
        isEnemyDartsPositioning = true;
        enemyDartsVisibleCount += 1;
    }

    if (EnemyShotWaitTime < 0 && !isEnemyShot && !isDisqualificationEnemy) {
        isEnemyShot = true;
        isDartsMove = false;
        isGaugeUpdate = false;
        if (d) d->Shot(Vec3(0, 0, 0));
    }

    if (dartsShotCount > 0 && !isPlayerTurn && isEnemyChangeReady) {
        isEnemyChangeReady = false;
        StartSequence("ChangePlayerTurnBlackJack", &StageFlowBase::ChangePlayerTurnBlackJack);
    }

    // The countdown stays under 2.5 after the throw has cleared isDartsMove above.
    // isDartsFirstMove, reset by the change, keeps this check from setting the thrown dart
    // drifting again.
    if (EnemyShotWaitTime <= 2.5f && !isDartsFirstMove && !isDisqualificationEnemy) {
        isDartsMove = true;
        isDartsFirstMove = true;
    }

    if (isDartsMove && isBalckJackTimeUpdate) {
        DriftEnemyDarts(d);
        isDartsRoomMove = true;
    }

    if (DartsCamera* cam = PlayerCamera();
        cam && d && !isDisqualificationEnemy && isUpdateCamera && isBalckJackTimeUpdate) {
        cam->UpdatePositionEnemy(d);
        if (d->IsShot()) cam->UpdateShotCamera(d);
    }

    // If the player is the starter, the gauge does not wait for the enemy's turn animation; if the
    // enemy is, it does.
    bool starterOk = (isStarterPlayer && !isDisqualificationEnemy) ||
                     (!isStarterPlayer && pm && pm->IsEnemyTurnAnimationEnd());
    if (isBalckJackTimeUpdate && EnemyShotWaitTime <= 2.5f && !isPlayerTurn && isGaugeUpdate &&
        starterOk && hud) {
        hud->TimeGaugeUpdate();
    }

    // Character messages hold the countdown. The flag is read further up, so drift, camera and
    // gauge stop with the next call and resume one call after the messages end.
    if (pm && (pm->IsCharaBeginingMessage() || pm->IsCharaMessage())) {
        isBalckJackTimeUpdate = false;
    } else {
        EnemyShotWaitTime -= float(GetEngine().GetTime().deltaTime);
        isBalckJackTimeUpdate = true;
    }
}

// Ends one turn and prepares the next. Until isPlayerTurn is flipped it names the side that has
// just finished, afterwards the side about to throw, so code moved across the flip changes its
// meaning.
Sequence StageFlowBase::ChangePlayerTurnBlackJack() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();

    isDartsRoomMove = false;
    if (hud && hud->IsTimeUpBust()) {
        hud->SetIsTimeUpBust(false);
        co_await WaitSeconds(3.0);
    }
    if (pm) pm->SetIsPlayerTurnAnimationEnd(false);
    bool endingDisqualified = isPlayerTurn ? isDisqualificationPlayer : isDisqualificationEnemy;
    // The ending side's flag picks the pause: 0.5 seconds if disqualified, 3.5 if not. After a
    // time-up bust the 3 seconds above come on top.
    co_await WaitSeconds(endingDisqualified ? 0.5 : 3.5);

    isUpdateCamera = false;
    if (DartsCamera* cam = PlayerCamera()) cam->GetTransform().SetPosition(initPlayerCameraPos);

    // With six changes a round this is true at changeCount 5. The sums and disqualification flags
    // are still intact, so the window can show the round's points now; GamePointCheck adds them to
    // the match totals after the wait. roundCount starts from zero here, hence the + 1.
    if (changeCount == MAX_BLACK_JACK_CHANGE_NUM - 1) {
        isTurnAnimation = false;
        changeCount = MAX_BLACK_JACK_CHANGE_NUM;
        int p = 0, e = 0;
        Winner w = Winner::None;
        GetGamePointsAndWiner(p, e, w);
        if (pm) {
            pm->StartBlackJackWindow();
            pm->BlackJackResult(int(w));
            pm->SetBlackJackRoundNum(roundCount + 1);
            pm->SetBlackJackGamePoint(p, e);
        }
        co_await WaitSeconds(5.0);
    } else {
        changeCount += 1;
    }

    // Must come before CreateDarts below, or the first dart of the new round would be removed with
    // the old ones.
    if (changeCount == MAX_BLACK_JACK_CHANGE_NUM) DestroyAllDarts();

    roundSumScore = 0;
    bullCount = 0;
    isPlayerAddScore = !isPlayerAddScore;

    if (isPlayerTurn) {
        if (auto* enemy = EnemyManager::Instance()) enemy->BlackJackScoreShuffle();
        // A save count of 5 marks the sixth change, whose new dart already belongs to the next
        // round. GamePointCheck is about to lift the disqualification, so that dart goes to the
        // normal enemy position.
        if (isDisqualificationEnemy && blackJackSaveCount != 5) {
            CreateDarts(GetTransform().Position(), false);
        } else {
            CreateDarts(kEnemyDartsPos, false);
        }
    } else {
        CreateDarts(GetTransform().Position(), true);
        isRoundAnimation = false;
        // Arms the latch for the enemy's next turn while the player's is being prepared.
        isEnemyChangeReady = true;
    }

    isEnemyFirstFrame = true;
    isUpdateCamera = true;
    isEnemyShot = false;
    isDartsFirstMove = false;
    dartsShotCount = 0;
    DartsRegisterCount += 1;
    isPlayerTurn = !isPlayerTurn;
    blackJackSaveCount += 1;

    // Acts only after a round's last change. It clears both disqualification flags and
    // isTurnAnimation, so nowDisqualified below reads the new round's state and the round's first
    // turn skips the turn animations.
    GamePointCheck();
    EmitTurn();

    if (hud) {
        if (!isPlayerTurn) hud->SetVisiblePauseButton(false);
    }
    isPlayerDartsPositioning = false;
    isEnemyDartsPositioning = false;
    bool nowDisqualified = isPlayerTurn ? isDisqualificationPlayer : isDisqualificationEnemy;
    if (hud && !nowDisqualified) {
        hud->DartsFrameUpdate(isPlayerTurn);
        hud->SetVisibleBlackJackShotPlayer(isPlayerTurn);
        hud->SetVisibleBlackJackShotEnemy(!isPlayerTurn);
    }
    if (hud) {
        hud->ResetTimeGauge();
        hud->SetIsGaugeUpdateBlackJack(true);
    }

    if (!isPlayerTurn && !isDisqualificationEnemy && isTurnAnimation) {
        if (pm) pm->StartEnemyTurnAnimation();
        co_await WaitSeconds(1.0);
    }
    if (isPlayerTurn && !isDisqualificationPlayer && isTurnAnimation) {
        if (pm) pm->StartPlayerTurnAnimation();
        co_await WaitSeconds(3.0);
    }
    // Set last, so that the time gauge stands still during the turn animation waits above.
    isGaugeUpdate = true;
}

// Closes a round. The points and the event are taken from the sums, flags and roundCount, so both
// must come before the resets that overwrite them.
void StageFlowBase::GamePointCheck() {
    if (dartsRules != Rules::BlackJack || changeCount != MAX_BLACK_JACK_CHANGE_NUM) return;
    auto* hud = DartsInGameGUIManager::Instance();

    int p = 0, e = 0;
    Winner w = Winner::None;
    GetGamePointsAndWiner(p, e, w);
    playerGamePoint += p;
    enemyGamePoint += e;
    // At once: after the last round the loop stops drawing turns before its next frame.
    if (hud) {
        hud->SetPlayerGamePointNum(playerGamePoint);
        hud->SetEnemyGamePointNum(enemyGamePoint);
    }
    GetEngine()
        .Events()
        .Emit("round")
        .Int("round", roundCount + 1)
        .Int("player", p)
        .Int("enemy", e)
        .Str("winner", WinnerName(w))
        .Int("playerGamePoint", playerGamePoint)
        .Int("enemyGamePoint", enemyGamePoint)
        .Int("playerTotal", playerSumScore)
        .Int("enemyTotal", enemySumScore);

    shotCountBlackJackEnemy = 0;
    shotCountBlackJackPlayer = 0;
    DartsRegisterCount = 0;
    playerSumScore = 0;
    enemySumScore = 0;
    changeCount = 0;
    isDisqualificationPlayer = false;
    isDisqualificationEnemy = false;
    roundCount += 1;

    if (hud) {
        hud->SetVisibleBlackJackPlayer(true);
        hud->SetVisibleBlackJackEnemy(true);
        if (roundCount < MAX_ROUND) {
            hud->SetVisiblePreScorePlayer(false);
            hud->SetVisiblePreScoreEnemy(false);
            hud->SetVisibleHyphenPlayer(false);
            hud->SetVisibleHyphenEnemy(false);
            hud->SetVisibleBlackJackBustUI(false);
        }
    }
    // roundCount rises by one per closed round, so the equality holds once in a match and the
    // ending is started once.
    if (roundCount == MAX_ROUND) {
        if (hud) hud->SetCanTouch(false);
        StartSequence("WaitStageClear", &StageFlowBase::WaitStageClear);
    }
    // The change has already raised the count, so after six changes it is 6 here and the saved
    // scores are emptied for the next round.
    if (blackJackSaveCount > 5) {
        blackJackSaveCount = 0;
        blackJackScoreDataString.fill(std::string());
        blackJackScoreDataInt.fill(0);
    }
    NumberReset();
    blackJackPlayerShowSumScore = 0;
    blackJackEnemyShowSumScore = 0;
    playerDartsVisibleCount = 0;
    enemyDartsVisibleCount = 0;
    isTurnAnimation = false;
}

// Compares the totals first; a disqualification only raises the winner's 2 points to 3. For
// example, 20 to 17 gives 2 and 0, 20 to 17 with the enemy disqualified gives 3 and 0, and 17 to
// 17 gives 1 each whatever the flags say.
void StageFlowBase::GetGamePointsAndWiner(int& gamePointPlayer, int& gamePointEnemy,
                                          Winner& winner) const {
    int p = playerSumScore, e = enemySumScore;
    if (p > e && isDisqualificationEnemy) {
        gamePointPlayer = 3, gamePointEnemy = 0, winner = Winner::Player;
    } else if (e > p && isDisqualificationPlayer) {
        gamePointPlayer = 0, gamePointEnemy = 3, winner = Winner::Enemy;
    } else if (p > e) {
        gamePointPlayer = 2, gamePointEnemy = 0, winner = Winner::Player;
    } else if (e > p) {
        gamePointPlayer = 0, gamePointEnemy = 2, winner = Winner::Enemy;
    } else {
        gamePointPlayer = 1, gamePointEnemy = 1, winner = Winner::Draw;
    }
}

}  // namespace darts
