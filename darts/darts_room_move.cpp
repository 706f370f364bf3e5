#include "darts/darts_room_move.h"

#include "match/stage_flow_base.h"
#include "platform/engine.h"

namespace darts {

GameObject* DartsRoomMove::Room() {
    GameObject* room = dartsRoom.Get();
    return room ? room : &Object();
}

Vec3 DartsRoomMove::NewTarget(float range, float z) const {
    Random& rng = GetEngine().Rng();
    float r1 = rng.Range(-range, range);
    float r2 = rng.Range(-range, range);
    return {r1, 1 + r2, z};
}

void DartsRoomMove::OnStart() {
    Transform& t = Room()->GetTransform();
    initDartsRoomPos = t.Position();
    targetPoint = NewTarget(FIRST_RANGE, initDartsRoomPos.z);
}

void DartsRoomMove::OnUpdate() {
    auto* flow = StageFlowBase::Instance();
    if (!flow) return;
    Transform& t = Room()->GetTransform();
    if (!flow->IsDartsRoomMove()) {
        // The opponent's landing point is where the room rests; the player's is where the
        // board was at the throw, so only the opponent's turn snaps back.
        if (!flow->IsPlayerTurn()) t.SetPosition(initDartsRoomPos);
        return;
    }
    float dt = float(GetEngine().GetTime().deltaTime);
    Vec3 pos = t.Position();
    targetVec = targetPoint - pos;
    t.SetPosition(pos + targetVec * (SWAY_SPEED * dt));
    if (time >= TARGET_INTERVAL) {
        float range = flow->IsPlayerTurn() ? PLAYER_RANGE : ENEMY_RANGE;
        targetPoint = NewTarget(range, t.Position().z);
        time = 0;
    }
    time += dt;
}

}  // namespace darts
