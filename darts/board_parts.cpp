/*
 * Sets up the board when the scene starts: the match's rule set decides which face texture the
 * child "board" shows, and a node's transform is registered with the match.
 */
#include "darts/board_parts.h"

#include "match/stage_flow_base.h"
#include "platform/log.h"
#include "platform/render/renderers.h"

namespace darts {

void SetDartsCabinet::OnStart() {
    auto* flow = StageFlowBase::Instance();
    GameObject* board = Object().FindChild("board");
    MeshRenderer* renderer = board ? board->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        Log::Error("SetDartsCabinet: no renderer on the child \"board\"");
        return;
    }
    // Without a match the rules fall back to zero-one, so the board still gets boardTextureNum.
    auto rules = flow ? flow->GetDartsRules() : StageFlowBase::Rules::ZeroOne;
    bool printed =
        rules == StageFlowBase::Rules::ZeroOne || rules == StageFlowBase::Rules::Tutorial;
    renderer->material.texture = printed ? boardTextureNum : boardTextureNumNone;
}

void CenterPoint::OnStart() {
    if (auto* flow = StageFlowBase::Instance()) flow->RegisterCenterPoint(&GetTransform());
}

}  // namespace darts
