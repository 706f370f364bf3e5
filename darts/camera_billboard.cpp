#include "darts/camera_billboard.h"

#include "platform/render/camera.h"

namespace darts {

void CameraBillboard::OnUpdate() {
    Camera* cam = mTargetCamera.Get();
    if (!cam) return;
    const Transform& ct = cam->GetTransform();
    Vec3 forward = ct.Forward().Normalized();
    Transform& t = GetTransform();
    if (positionInFrontOfCamera) {
        t.SetPosition(ct.Position() + forward * (cam->nearClip + offset));
    }
    // Look from the object towards where the camera's back points, upright with the camera.
    Quat rot = ct.Rotation();
    Vec3 back = rot * Vec3(0, 0, -1);
    Vec3 up = rot * Vec3::Up();
    t.SetRotation(Quat::LookRotation(back, up));
}

}  // namespace darts
