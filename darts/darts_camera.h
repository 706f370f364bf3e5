#pragma once
// The throw camera as far as the match drives it: switched on when it registers, told which
// dart to follow while aiming, in flight and on the opponent's turn. The follow motion itself
// comes with the cameras' own work; this keeps which dart it follows and how.
#include "platform/component.h"

namespace darts {

class Darts;

class DartsCamera : public Component {
public:
    enum class Follow { None, Aim, Shot, Enemy };

    // Registers before the controller sets up, so it can read the starting position.
    void OnCreate() override;
    // The camera's own activation, called when it registers with the controller.
    void Activate() { isActive = true; }
    void UpdatePosition(Darts* darts);
    void UpdateShotCamera(Darts* darts);
    void UpdatePositionEnemy(Darts* darts);

    bool isActive = false;
    Follow follow = Follow::None;
    Darts* followed = nullptr;  // valid only during the frame it was set
};

}  // namespace darts
