#pragma once
// Sways the whole room while a dart is being aimed, so the board drifts under the cursor: it
// eases towards a random target near its rest height and picks a new one every two seconds
// of swaying. On the opponent's turn the room snaps back whenever the swaying stops.
#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class DartsRoomMove : public Component {
public:
    static constexpr float SWAY_SPEED = 0.3f;       // share of the offset covered per second
    static constexpr float TARGET_INTERVAL = 2.0f;  // seconds of swaying per target
    static constexpr float PLAYER_RANGE = 0.12f;
    static constexpr float ENEMY_RANGE = 0.07f;
    static constexpr float FIRST_RANGE = 0.1f;

    void OnStart() override;
    void OnUpdate() override;

    Weak<GameObject> dartsRoom;  // set in the scene; this object when unset
    float time = 0;
    Vec3 targetPoint;
    Vec3 targetVec;
    Vec3 initDartsRoomPos;

private:
    GameObject* Room();
    // A target around (0, 1) in the room's current depth.
    Vec3 NewTarget(float range, float z) const;
};

}  // namespace darts
