#include "presentation/darts_in_game_gui_manager.h"

#include "darts/darts.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "presentation/production_manager.h"

namespace darts {

namespace {

// Callers pass values below 3; anything else is logged and ignored rather than written past
// the list.
bool InRange(int index, int size, const char* what) {
    if (index >= 0 && index < size) return true;
    Log::Error(std::string(what) + ": index " + std::to_string(index) + " is out of range");
    return false;
}

}  // namespace

void DartsInGameGUIManager::SetVisibleBlackJackClearUI(bool visible) {
    SetVisibleBlackJackPlayer(visible);
    SetVisibleBlackJackEnemy(visible);
    framesVisible = visible;
}

void DartsInGameGUIManager::SetVisibleDartsShotNum(int shotCount, bool visible) {
    if (InRange(shotCount, SHOT_NUM, "SetVisibleDartsShotNum")) dartsShotNum[shotCount] = visible;
}

void DartsInGameGUIManager::SetVisibleDartsShotNumTutorial(int shotCount, bool visible) {
    if (InRange(shotCount, int(dartsShotNumTutorial.size()), "SetVisibleDartsShotNumTutorial")) {
        dartsShotNumTutorial[shotCount] = visible;
    }
}

void DartsInGameGUIManager::SetVisibleBlackJackShotNumPlayer(int shotCount, bool visible) {
    if (InRange(shotCount, SHOT_NUM, "SetVisibleBlackJackShotNumPlayer")) {
        shotNumBlackJackPlayer[shotCount] = visible;
    }
}

void DartsInGameGUIManager::SetVisibleBlackJackShotNumEnemy(int shotCount, bool visible) {
    if (InRange(shotCount, SHOT_NUM, "SetVisibleBlackJackShotNumEnemy")) {
        shotNumBlackJackEnemy[shotCount] = visible;
    }
}

void DartsInGameGUIManager::SetVisibleBlackJackBustUI(bool visible) {
    bustPlayerVisible = visible;
    bustEnemyVisible = visible;
}

void DartsInGameGUIManager::SetPreScorePlayer(int num, int shotCount) {
    if (!InRange(shotCount, SHOT_NUM, "SetPreScorePlayer")) return;
    preScorePlayer[shotCount] = num;
    preScorePlayerVisible[shotCount] = true;
}

void DartsInGameGUIManager::SetPreScoreEnemy(int num, int shotCount) {
    if (!InRange(shotCount, SHOT_NUM, "SetPreScoreEnemy")) return;
    preScoreEnemy[shotCount] = num;
    preScoreEnemyVisible[shotCount] = true;
}

void DartsInGameGUIManager::SetPlayerHyphen(int shotCount) {
    playerHyphen = shotCount >= SHOT_NUM ? 0 : SHOT_NUM - std::max(shotCount, 0);
}

void DartsInGameGUIManager::SetEnemyHyphen(int shotCount) {
    enemyHyphen = shotCount >= SHOT_NUM ? 0 : SHOT_NUM - std::max(shotCount, 0);
}

void DartsInGameGUIManager::DartsShotUpdate() {
    if (auto* flow = StageFlowBase::Instance()) shotPlayerColours = flow->IsPlayerTurn();
}

void DartsInGameGUIManager::DartsFrameUpdate() {
    if (auto* flow = StageFlowBase::Instance()) framePlayerColours = flow->IsPlayerTurn();
}

void DartsInGameGUIManager::SetEnemyName(int enemyType) {
    int plate = (enemyType >= 0 && enemyType <= 5) ? enemyType + 1 : 1;
    enemyNameSprite = "zeroone_score_name_" + std::to_string(plate);
}

void DartsInGameGUIManager::TimeGaugeInitialize(float limitTime) {
    if (limitTime <= 0) {
        Log::Error("TimeGaugeInitialize: limitTime must be above 0, using 10");
        limitTime = 10;
    }
    initTimeGaugeScale = timeGaugeScale;
    oneSecondSubRate = initTimeGaugeScale / limitTime;
}

void DartsInGameGUIManager::TimeGaugeUpdate() {
    if (timeGaugeScale > 0) {
        timeGaugeScale -= oneSecondSubRate * float(GetEngine().GetTime().deltaTime);
    } else {
        MatchFrame::PlaySE(GetEngine(), "Miss");
        if (auto* pm = ProductionManager::Instance()) pm->StartBustAnimation();
        isGaugeUpdateBlackJack = false;
        isTimeUpBustBlackJack = true;
        if (auto* flow = StageFlowBase::Instance()) {
            if (flow->IsPlayerTurn()) {
                flow->SetPlayerSumScore(0);
            } else {
                flow->SetEnemySumScore(0);
            }
            flow->SetIsDartsRoomMove(false);
            if (flow->IsPlayerTurn()) SetPlayerHyphen(flow->ShotCountBlackJackPlayer());
            GetEngine()
                .Events()
                .Emit("timeup")
                .Str("rules", "BlackJack")
                .Bool("player", flow->IsPlayerTurn());
        }
    }
    if (timeGaugeScale <= 0.1f) SetVisiblePauseButton(false);
}

void DartsInGameGUIManager::TimeGaugeInitializeZeroOne(float limitTime) {
    if (limitTime <= 0) {
        Log::Error("TimeGaugeInitializeZeroOne: limitTime must be above 0, using 10");
        limitTime = 10;
    }
    initTimeGaugeScaleZeroOne = timeGaugeScaleZeroOne;
    oneSecondSubRateZeroOne = initTimeGaugeScaleZeroOne / limitTime;
}

void DartsInGameGUIManager::TimeGaugeUpdateZeroOne(Darts* darts) {
    if (timeGaugeScaleZeroOne > 0) {
        timeGaugeScaleZeroOne -= oneSecondSubRateZeroOne * float(GetEngine().GetTime().deltaTime);
    } else if (!darts) {
        // The opponent's turn has no dart to force; the gauge just stops until refilled.
        if (auto* flow = StageFlowBase::Instance()) flow->SetIsTimeGaugeUpdateZeroOne(false);
        Log::Info("TimeGaugeUpdateZeroOne: time ran out with no dart to throw");
    } else {
        auto* flow = StageFlowBase::Instance();
        isZeroOneTimeUpMiss = true;
        darts->Shot(Vec3(0, 0, 0));
        darts->SetVisible(false);
        darts->SetIsMove(false);
        isGaugeUpdateZeroOne = false;
        isTimeUpBustZeroOne = true;
        if (flow) {
            flow->SetIsUpdateCamera(false);
            flow->SetIsTimeGaugeUpdateZeroOne(false);
            flow->SetIsDartsRoomMove(false);
        }
    }
    if (timeGaugeScaleZeroOne <= 0.1f) SetVisiblePauseButton(false);
}

}  // namespace darts
