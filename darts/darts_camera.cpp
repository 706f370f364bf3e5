#include "darts/darts_camera.h"

#include "match/stage_flow_base.h"

namespace darts {

void DartsCamera::OnCreate() {
    if (auto* flow = StageFlowBase::Instance()) flow->RegisterPlayerCamera(this);
}

void DartsCamera::UpdatePosition(Darts* darts) {
    follow = Follow::Aim;
    followed = darts;
}

void DartsCamera::UpdateShotCamera(Darts* darts) {
    follow = Follow::Shot;
    followed = darts;
}

void DartsCamera::UpdatePositionEnemy(Darts* darts) {
    follow = Follow::Enemy;
    followed = darts;
}

}  // namespace darts
