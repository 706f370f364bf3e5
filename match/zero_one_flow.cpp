// The zero-one turns of the match controller: the player's and the opponent's frames, the
// opponent's three throws and the timed turn change.
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {
// The set-up code has its own constant with this value for the opponent's opening dart; change
// both, or later darts start elsewhere than the first.
const Vec3 kEnemyDartsPos(0, 2.56f, 1);
}

// One frame of the player's turn, also used by the tutorial. It places the dart, moves the camera,
// adds the next dart after a hit, then tests for the end of the turn and of the match. That order
// lets a third dart that reaches 0 cancel the turn change it has just started.
void StageFlowBase::PlayerTurnZeroOne() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();
    DartsPositioning();

    // Needed just when the player opens the round; otherwise the opponent's first frame plays the
    // animation. ChangePlayerTurn clears the latch when the player's turn comes round again.
    if (dartsShotCount == 0 && !isRoundAnimation && roundCount < MAX_ROUND &&
        dartsRules == Rules::ZeroOne && isStarterPlayer) {
        if (pm) pm->StartRoundAnimation();
        isRoundAnimation = true;
    }

    Darts* d = CurrentDarts();
    if (DartsCamera* cam = PlayerCamera(); cam && d) {
        // The tutorial's demonstration drags the dart as a finger would.
        bool demo = dartsRules == Rules::Tutorial && MatchFrame::IsTutorialDartsMove();
        if (d->IsMove() || demo) cam->UpdatePosition(d);
        if (d->IsShot() && isUpdateCamera) cam->UpdateShotCamera(d);
    }

    // Moving the index to the new dart's slot also stops this from firing again next frame, as the
    // old dart stays shot and hit. From index 4 it goes to 5, the last slot.
    if (d && d->IsShot() && d->IsHit() && DartsRegisterCount <= 4 &&
        (dartsRules == Rules::ZeroOne || dartsRules == Rules::Tutorial)) {
        CreateDarts(GetTransform().Position(), true);
        DartsRegisterCount += 1;
    }

    // Without the latch this would start a new turn change on the frames of the sequence's
    // 3.5-second wait.
    if (dartsShotCount > 2 && isPlayerTurn && isPlayerChangeReady && dartsRules == Rules::ZeroOne) {
        isCanTouch = false;
        isPauseVisible = false;
        isPlayerChangeReady = false;
        StartSequence("ChangePlayerTurn", &StageFlowBase::ChangePlayerTurn);
    }

    if (dartsRules == Rules::ZeroOne && isTimeGaugeUpdateZeroOne && hud) {
        hud->TimeGaugeUpdateZeroOne(CurrentDarts());
    }

    // Stops the turn change so that play does not pass to the opponent after a winning dart.
    if (dartsRules == Rules::ZeroOne && playerSumScore == 0) {
        if (hud) hud->SetCanTouch(false);
        StartSequence("WaitStageClear", &StageFlowBase::WaitStageClear);
        StopSequence("ChangePlayerTurn");
    }

    if (dartsRules == Rules::Tutorial && dartsShotCount == 4) {
        tutorialClearTime += float(GetEngine().GetTime().deltaTime);
        // isStageClear also stops the turn steps, so the last page is opened once.
        if (tutorialClearTime >= 3.0f && !isStageClear) {
            isStageClear = true;
            MatchFrame::ShowTutorialLastPage(GetEngine());
        }
    }

    // Read again because the index may have moved on above; the new dart, if already registered,
    // is not shot yet.
    d = CurrentDarts();
    if (d && d->IsShot()) isPauseVisible = false;
    if (hud) hud->SetVisiblePauseButton(isPauseVisible);
}

// One frame of the opponent's turn, driven by the countdown in EnmyShotWaitTime until the first
// throw and by EnemyShotInterval after it.
void StageFlowBase::EnemyTurnZeroOne() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();

    // The last throw is finished: open the latch and move to the next shot marker.
    if (isCameraReset) {
        isEnemyDartsPositioning = false;
        enemyDartsVisibleCount += 1;
    }

    if (isEnemyFirstFrame) {
        isEnemyFirstFrame = false;
        isPlayerChangeReady = true;
        // From 6 the dart shows after about 3 seconds, drifts from 3.5 and is thrown just past 6.
        // The longer wait of 10 goes with the round animation, played when the opponent opens the
        // round.
        if (isStarterPlayer || roundCount > 7) {
            EnemyShotWaitTime = 6;
        } else {
            EnemyShotWaitTime = 10;
            if (pm) pm->StartRoundAnimation();
        }
    }

    Darts* d = CurrentDarts();
    // The countdown keeps falling after the first throw, so for the second and third dart this
    // test stays true and the latch alone decides when they show.
    if (d && !isEnemyDartsPositioning && EnemyShotWaitTime <= 3.0f) {
        d->SetVisible(true);
        if (hud) hud->SetVisibleDartsShotNum(enemyDartsVisibleCount, false);
        isEnemyDartsPositioning = true;
        isDartsRoomMove = true;
    }

    if (EnemyShotWaitTime <= 2.5f && !isDartsFirstMove) {
        isDartsMove = true;
        isDartsFirstMove = true;
    }

    if (EnemyShotWaitTime < 0 && !isEnemyShot) {
        isDartsMove = false;
        isEnemyShot = true;
        StartSequence("EnemyShotInterval", &StageFlowBase::EnemyShotInterval);
    }

    if (dartsShotCount > 2 && !isPlayerTurn && isEnemyChangeReady) {
        isEnemyChangeReady = false;
        // The interval sequence is still waiting to create another dart; left running, it could
        // add one around the turn change.
        StopSequence("EnemyShotInterval");
        StartSequence("ChangePlayerTurn", &StageFlowBase::ChangePlayerTurn);
    }

    // Comes after the turn-change test, so a change started in this same frame is stopped too.
    if (enemySumScore == 0) {
        if (hud) hud->SetCanTouch(false);
        StopSequence("EnemyShotInterval");
        StopSequence("ChangePlayerTurn");
        StartSequence("WaitStageClear", &StageFlowBase::WaitStageClear);
    }

    d = CurrentDarts();
    if (isDartsMove) {
        DriftEnemyDarts(d);
        isTimeGaugeUpdateZeroOne = true;
    }

    // Two darts can matter at once: the current one being aimed and the thrown one in slot
    // enemyMoveCount.
    if (DartsCamera* cam = PlayerCamera()) {
        if (d) cam->UpdatePositionEnemy(d);
        Darts* followed = GetDarts(enemyMoveCount);
        if (followed && followed->IsShot()) cam->UpdateShotCamera(followed);
    }

    if (isTimeGaugeUpdateZeroOne && hud) hud->TimeGaugeUpdateZeroOne(nullptr);
    if (isCameraReset && hud) {
        hud->ResetTimeGaugeZeroOne();
        if (dartsShotCount != 3) isTimeGaugeUpdateZeroOne = true;
    }

    EnemyShotWaitTime -= float(GetEngine().GetTime().deltaTime);
}

// Throws come 7.5 seconds apart: 4 for the flight and pause, then 3.5 of drift for the new dart.
// The index moves on right after a throw, so there is no current dart until the next is created.
Sequence StageFlowBase::EnemyShotInterval() {
    for (int i = 0; i < MAX_ZERO_ONE_SHOT_NUM; ++i) {
        if (Darts* d = CurrentDarts()) d->Shot(Vec3(0, 0, 0));
        DartsRegisterCount += 1;
        co_await WaitSeconds(4);
        CreateDarts(kEnemyDartsPos, false);
        isDartsMove = true;
        co_await WaitSeconds(3.5);
        isDartsMove = false;
    }
}

Sequence StageFlowBase::ChangePlayerTurn() {
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();
    isTimeGaugeUpdateZeroOne = false;
    if (auto* enemy = EnemyManager::Instance()) enemy->ZeroOneScoreShuffle();
    co_await WaitSeconds(3.5);

    // Saved before the flip below, since the later choices depend on who has just played.
    bool wasPlayer = isPlayerTurn;
    if (pm) {
        // The banner goes to the side that plays second in a round; the opening side gets the
        // round animation instead. A total of 0 means the match is ending, so no banner is
        // started.
        if (wasPlayer && isStarterPlayer && playerSumScore != 0) pm->StartEnemyTurnAnimation();
        if (!wasPlayer && !isStarterPlayer && enemySumScore != 0) pm->StartPlayerTurnAnimation();
    }

    // Must come before the new dart is created: it empties the slots so that dart can register in
    // slot 0, where the index now points.
    DestroyAllDarts();
    DartsRegisterCount = 0;
    roundSumScore = 0;
    bullCount = 0;
    isPlayerAddScore = !isPlayerAddScore;
    if (DartsCamera* cam = PlayerCamera()) cam->GetTransform().SetPosition(initPlayerCameraPos);

    // Example: after the first side turnCount is 1; after the second it reaches 2, wraps to 0 and
    // the round goes up. Eight rounds make 16 turns.
    turnCount += 1;
    if (turnCount == MAX_TURN) {
        turnCount = 0;
        roundCount += 1;
    }
    if (roundCount == MAX_ROUND) {
        if (hud) hud->SetCanTouch(false);
        StartSequence("WaitStageClear", &StageFlowBase::WaitStageClear);
    }

    if (!isStageClear) {
        if (wasPlayer) {
            CreateDarts(kEnemyDartsPos, false);
        } else {
            CreateDarts(GetTransform().Position(), true);
            isRoundAnimation = false;
            isEnemyChangeReady = true;
        }
    }

    isEnemyShot = false;
    dartsShotCount = 0;
    enemyMoveCount = 0;
    isEnemyFirstFrame = true;
    // Flipped after the wait, so during those 3.5 seconds UpdateTime still runs the step of the
    // side that has finished.
    isPlayerTurn = !isPlayerTurn;
    EmitTurn();

    if (hud) {
        hud->SetVisibleDartsShot(true);
        if (!isPlayerTurn) hud->SetVisiblePauseButton(false);
    }

    isDartsFirstMove = false;
    enemyDartsVisibleCount = 0;
    playerDartsVisibleCount = 0;
    // Both totals are copied, whichever side played, and become the start values of the coming
    // turn.
    roundStartSumScorePlayer = playerSumScore;
    roundStartSumScoreEnemy = enemySumScore;

    if (pm) {
        // Clearing the flag makes DartsPositioning wait for the coming banner; a leftover true
        // would place the dart at once.
        pm->SetIsPlayerTurnAnimationEnd(false);
        pm->SetIsEnemyTurnAnimationEnd(false);
    }
    isPlayerDartsPositioning = false;
    isEnemyDartsPositioning = false;
}

}  // namespace darts
