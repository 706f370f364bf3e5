#pragma once
// Keeps a flat object facing a camera, optionally pinned just in front of its near plane.
#include "platform/component.h"

namespace darts {

class Camera;

class CameraBillboard : public Component {
public:
    void OnUpdate() override;

    bool positionInFrontOfCamera = false;
    float offset = 0.001f;  // beyond the near plane, when pinned in front
    Camera* TargetCamera() const { return mTargetCamera.Get(); }
    void SetTargetCamera(Camera* c) { mTargetCamera = c; }

private:
    Weak<Camera> mTargetCamera;
};

}  // namespace darts
