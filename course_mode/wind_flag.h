#pragma once
// The range's flag: the cloth turns to stream the way the shot's wind pushes and flutters by
// its strength, so the player can read the wind off the range as well as off the screen.
#include "platform/component.h"

namespace darts::course {

class WindFlag : public Component {
public:
    // The cloth's pivot at the top of the pole; it turns about the vertical.
    Weak<GameObject> cloth;
    // Strength at which the cloth stands straight out.
    float fullPower = 4;

    void OnUpdate() override;

private:
    float mYaw = 0;
    float mPhase = 0;
};

}  // namespace darts::course
