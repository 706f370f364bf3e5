#include "presentation/production_manager.h"

#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "presentation/darts_in_game_gui_manager.h"

namespace darts {

void ProductionManager::Expose(Messages& m) {
    m.Add("EndRoundAnimation", &ProductionManager::EndRoundAnimation);
    m.Add("EndPlayerTurnAnimation", &ProductionManager::EndPlayerTurnAnimation);
    m.Add("EndEnemyTurnAnimation", &ProductionManager::EndEnemyTurnAnimation);
    m.Add("EndBlackJackWindow", &ProductionManager::EndBlackJackWindow);
}

void ProductionManager::Effect(std::string_view name) {
    lastEffect = std::string(name);
    GetEngine().Events().Emit("effect").Str("name", name);
}

void ProductionManager::Effect(std::string_view name, int arg) {
    lastEffect = std::string(name);
    GetEngine().Events().Emit("effect").Str("name", name).Int("value", arg);
}

void ProductionManager::StartByName(std::string_view name) {
    struct Entry {
        std::string_view name;
        void (ProductionManager::*fn)();
    };
    static constexpr Entry table[] = {
        {"StartTon80Animation", &ProductionManager::StartTon80Animation},
        {"StartHatTrickAnimation", &ProductionManager::StartHatTrickAnimation},
        {"StartHighTonAnimation", &ProductionManager::StartHighTonAnimation},
        {"StartLowTonAnimation", &ProductionManager::StartLowTonAnimation},
        {"StartBullAnimation", &ProductionManager::StartBullAnimation},
        {"StartDoubleAnimation", &ProductionManager::StartDoubleAnimation},
        {"StartTripleAnimation", &ProductionManager::StartTripleAnimation},
        {"StartMissAnimation", &ProductionManager::StartMissAnimation},
        {"StartBustAnimation", &ProductionManager::StartBustAnimation},
    };
    for (const Entry& e : table) {
        if (e.name == name) {
            (this->*e.fn)();
            return;
        }
    }
    Log::Error("ProductionManager: no announcement named " + std::string(name));
}

void ProductionManager::StartRoundAnimation() {
    auto* flow = StageFlowBase::Instance();
    auto* hud = DartsInGameGUIManager::Instance();
    // While the game is paused the banner leaves the touch state alone.
    if (GetEngine().GetTime().timeScale != 0 && flow && flow->IsPlayerTurn() && hud) {
        hud->SetCanTouch(false);
    }
    roundNum = flow ? flow->RoundCount() + 1 : 1;
    roundBannerVisible = true;
    Effect("StartRoundAnimation", roundNum);
    if (flow) flow->SetIsTurnAnimation(true);
    StartSequence("RoundMotion", &ProductionManager::RoundMotion);
}

Sequence ProductionManager::RoundMotion() {
    co_await WaitSeconds(roundMotionTime);
    EndRoundAnimation();
}

void ProductionManager::EndRoundAnimation() {
    StartSequence("EndRoundAnimation", &ProductionManager::EndRound);
}

Sequence ProductionManager::EndRound() {
    co_await WaitSeconds(2);
    roundBannerVisible = false;
    co_await WaitSeconds(1);
    auto* flow = StageFlowBase::Instance();
    if (flow && flow->IsPlayerTurn()) {
        StartPlayerTurnAnimation();
    } else {
        StartEnemyTurnAnimation();
    }
}

void ProductionManager::StartPlayerTurnAnimation() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(false);
    playerTurnBannerVisible = true;
    Effect("StartPlayerTurnAnimation");
    StartSequence("PlayerTurnMotion", &ProductionManager::PlayerTurnMotion);
}

Sequence ProductionManager::PlayerTurnMotion() {
    co_await WaitSeconds(turnMotionTime);
    EndPlayerTurnAnimation();
}

void ProductionManager::EndPlayerTurnAnimation() {
    StartSequence("EndPlayerTurnAnimation", &ProductionManager::EndPlayerTurn);
}

Sequence ProductionManager::EndPlayerTurn() {
    co_await WaitSeconds(2);
    auto* hud = DartsInGameGUIManager::Instance();
    auto* flow = StageFlowBase::Instance();
    if (hud) hud->SetCanTouch(true);
    if (flow) flow->SetIsCanTouch(true);
    playerTurnBannerVisible = false;
    isPlayerTurnAnimationEnd = true;
    if (flow && flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne) {
        flow->SetIsTimeGaugeUpdateZeroOne(true);
    }
    if (hud) hud->SetVisiblePauseButton(true);
}

void ProductionManager::StartEnemyTurnAnimation() {
    enemyTurnBannerVisible = true;
    Effect("StartEnemyTurnAnimation");
    StartSequence("EnemyTurnMotion", &ProductionManager::EnemyTurnMotion);
}

Sequence ProductionManager::EnemyTurnMotion() {
    co_await WaitSeconds(turnMotionTime);
    EndEnemyTurnAnimation();
}

void ProductionManager::EndEnemyTurnAnimation() {
    StartSequence("EndEnemyTurnAnimation", &ProductionManager::EndEnemyTurn);
}

Sequence ProductionManager::EndEnemyTurn() {
    co_await WaitSeconds(2);
    enemyTurnBannerVisible = false;
    isEnemyTurnAnimationEnd = true;
}

void ProductionManager::StartBlackJackWindow() {
    blackJackWindowVisible = true;
    Effect("StartBlackJackWindow");
    StartSequence("BlackJackWindowMotion", &ProductionManager::BlackJackWindowMotion);
}

Sequence ProductionManager::BlackJackWindowMotion() {
    co_await WaitSeconds(blackJackWindowMotionTime);
    EndBlackJackWindow();
}

void ProductionManager::EndBlackJackWindow() {
    StartSequence("EndBlackJackWindow", &ProductionManager::EndBlackJackWindowSequence);
}

Sequence ProductionManager::EndBlackJackWindowSequence() {
    co_await WaitSeconds(3.5);
    blackJackWindowVisible = false;
}

void ProductionManager::BlackJackResult(int winner) {
    switch (StageFlowBase::Winner(winner)) {
        case StageFlowBase::Winner::Player:
            blackJackResultSprite = "bj_result_win";
            break;
        case StageFlowBase::Winner::Enemy:
            blackJackResultSprite = "bj_result_lose";
            break;
        case StageFlowBase::Winner::Draw:
            blackJackResultSprite = "bj_result_draw";
            break;
        default:
            break;
    }
}

void ProductionManager::SetBlackJackGamePoint(int numPlayer, int numEnemy) {
    blackJackPointPlayerSprite = numPlayer < 2 ? "bj_result_point" : "bj_result_points";
    blackJackPointEnemySprite = numEnemy < 2 ? "bj_result_point" : "bj_result_points";
    blackJackGamePointPlayer = numPlayer;
    blackJackGamePointEnemy = numEnemy;
}

void ProductionManager::StartWinAnimation() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(false);
    winBannerVisible = true;
    Effect("StartWinAnimation");
}

void ProductionManager::StartLoseAnimation() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(false);
    loseBannerVisible = true;
    Effect("StartLoseAnimation");
}

void ProductionManager::StartDrawAnimation() {
    if (auto* hud = DartsInGameGUIManager::Instance()) hud->SetCanTouch(false);
    drawBannerVisible = true;
    Effect("StartDrawAnimation");
}

void ProductionManager::StartResultCharaMessageWindowAnimation(int result) {
    resultMessageVisible = true;
    resultMessageResult = result;
    Effect("StartResultCharaMessageWindowAnimation", result);
}

void ProductionManager::EndResultCharaMessageWindowAnimation() {
    resultMessageVisible = false;
}

}  // namespace darts
