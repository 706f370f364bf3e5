#include "darts/darts_controller.h"

#include "darts/darts.h"
#include "match/stage_flow_base.h"
#include "presentation/darts_in_game_gui_manager.h"

namespace darts {

void DartsController::OnStart() {
    if (!darts) darts = Object().GetComponent<Darts>();
    if (auto* flow = StageFlowBase::Instance()) flow->RegisterDartsController(this);
}

void DartsController::OnUpdate() {
    auto* flow = StageFlowBase::Instance();
    auto* hud = DartsInGameGUIManager::Instance();
    // Only the dart in play answers a time-up; the darts already on the board stay put.
    if (!flow || !hud || !darts || flow->CurrentDarts() != darts) return;
    if (!hud->IsGaugeUpdateBlackJack()) {
        GameObject* root = Object().Parent() ? Object().Parent() : &Object();
        root->GetTransform().SetPosition(Vec3(0, 0, 0));
        darts->SetIsMove(false);
        if (flow->IsPlayerTurn()) {
            flow->SetIsDisqualificationPlayer(true);
            hud->SetVisibleBlackJackPlayer(false);
        } else {
            flow->SetIsDisqualificationEnemy(true);
            hud->SetVisibleBlackJackEnemy(false);
        }
    }
    if (!hud->IsGaugeUpdateZeroOne()) darts->SetIsMove(false);
}

}  // namespace darts
