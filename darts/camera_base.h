#pragma once
// Base of the game's cameras: a chase switch, an immediate placement that derived cameras
// give a meaning, and activation of the camera's own object.
#include "platform/component.h"

namespace darts {

class CameraBase : public Component {
public:
    // Write-only chase switch.
    void SetChaseFlg(bool on) { mChaseFlg = on; }
    // Places the camera at once; the base camera has nothing to place.
    virtual void UpdateImmediately() {}
    // Activates or deactivates the camera's scene object.
    virtual void SetActive(bool active);

protected:
    bool mChaseFlg = true;
};

}  // namespace darts
