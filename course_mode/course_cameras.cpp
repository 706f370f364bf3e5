/*
 * Places the course's two cameras and switches between them. Each camera registers with the
 * manager when created and is turned off there; ChangeCamera then turns one on and puts it in
 * place at once. From then on the camera follows in its late update while its chase flag is set.
 * Targets are weak handles, so they are checked again before each use.
 */
#include "course_mode/course_cameras.h"

#include "course_mode/course_rules.h"
#include "course_mode/player.h"
#include "platform/log.h"
#include "platform/render/camera.h"

namespace darts::course {

namespace {

// Turns about the up axis only, so a target's tilt does not reach the offsets turned with it.
Quat Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec3::Up());
}

}  // namespace

// --- PlayerCamera ---

void PlayerCamera::OnCreate() {
    if (auto* m = StageCameraManager::Instance())
        m->RegisterCamera(StageCameraManager::CameraType::PlayerCamera, this);
}

void PlayerCamera::OnStart() {
    // UpdateImmediately takes its heading from this starting pose, while the follow step uses the
    // target's current rotation.
    if (GameObject* c = chaseTarget.Get()) mDefaultPose = c->GetTransform().EulerAngles();
}

bool PlayerCamera::Ready() const {
    if (chaseTarget.Get() && mLookTarget.Get()) return true;
    Log::Error("TargetCamera has not been set");
    return false;
}

void PlayerCamera::OnLateUpdate() {
    // Checked without Ready(), which would log an error on every frame that lacks a target.
    if (!mChaseFlg || !chaseTarget.Get() || !mLookTarget.Get()) return;
    GameObject* chase = chaseTarget.Get();
    float draw = 0;
    if (auto* p = chase->GetComponent<Player>()) draw = p->DrawBowPercent();
    Vec3 o = positionOffset;
    // The extra offset starts at half draw: 0.5 adds nothing, 0.75 adds half of it and 1.0 all of
    // it.
    if (draw > 0.5f) o += drowBowPositionOffset * ((draw - 0.5f) * 2);
    Transform& t = GetTransform();
    t.SetPosition(chase->GetTransform().Position() + chase->GetTransform().LocalRotation() * o);
    if (auto* cam = Object().GetComponent<Camera>())
        cam->fieldOfView = DrawFieldOfView(draw, fildeView);
    Transform& look = mLookTarget.Get()->GetTransform();
    t.LookAt(look.Position() + look.Rotation() * lookAtOffset);
}

// With the chase flag off, the closing OnLateUpdate returns at once and the pose computed here
// stays; with it on, that pose is replaced within the same call.
void PlayerCamera::UpdateImmediately() {
    if (!Ready()) return;
    Transform& chase = chaseTarget.Get()->GetTransform();
    Transform& look = mLookTarget.Get()->GetTransform();
    Quat turn = Yaw(mDefaultPose.y + rotationOffset.y);
    Vec3 pos = chase.Position() - turn * Vec3::Forward() * positionOffset.z - turn * positionOffset;
    // The height is measured from the look target, not from the chase target.
    pos.y = look.Position().y + positionOffset.y;
    GetTransform().SetPosition(pos);
    GetTransform().LookAt(look.Position() + turn * lookAtOffset);
    // The follow step puts it where the archer's pose says within the frame.
    OnLateUpdate();
}

// --- ArrowCamera ---

void ArrowCamera::OnCreate() {
    if (auto* m = StageCameraManager::Instance())
        m->RegisterCamera(StageCameraManager::CameraType::ArrowCamera, this);
}

void ArrowCamera::OnLateUpdate() {
    // The targets are tested first so that a missing one does not log an error each frame.
    if (mChaseFlg && chaseTarget.Get() && lookTarget.Get()) UpdateImmediately();
}

void ArrowCamera::UpdateImmediately() {
    if (!chaseTarget.Get() || !lookTarget.Get()) {
        Log::Error("TargetCamera has not been set");
        return;
    }
    Transform& chase = chaseTarget.Get()->GetTransform();
    Transform& look = lookTarget.Get()->GetTransform();
    Quat turn = Yaw(chase.EulerAngles().y + rotationOffset.y);
    // mAddCenter shifts both the position and the point looked at, so it moves the view without
    // turning it.
    Vec3 pos = chase.Position() + mAddCenter - turn * Vec3::Forward() * positionOffset.z -
               turn * positionOffset;
    GetTransform().SetPosition(pos);
    GetTransform().LookAt(look.Position() + mAddCenter + turn * lookAtOffset);
}

// --- StageCameraManager ---

void StageCameraManager::RegisterCamera(CameraType type, CameraBase* camera) {
    int i = int(type);
    // The first camera keeps its slot while it lives; once the weak handle is empty, another can
    // take it.
    if (i < 0 || i >= int(CameraType::Num) || !camera || mCamera[i].Get()) return;
    mCamera[i] = camera;
    camera->SetActive(false);
}

void StageCameraManager::ChangeCamera(CameraType type) {
    // A player camera that is chosen again is therefore turned off and back on, not just left
    // running.
    if (CameraBase* p = mCamera[int(CameraType::PlayerCamera)].Get()) p->SetActive(false);
    for (int i = 0; i < int(CameraType::Num); ++i) {
        CameraBase* c = mCamera[i].Get();
        if (!c) continue;
        if (i == int(type)) {
            c->SetActive(true);
            c->UpdateImmediately();
            // Set only when the slot holds a live camera, so choosing an empty slot leaves
            // CurrentType at its old value.
            mCurrentCamera = type;
        } else {
            c->SetActive(false);
        }
    }
}

void StageCameraManager::UpdateImmediately(CameraType type) {
    if (CameraBase* c = GetCameraBase(type)) c->UpdateImmediately();
}

bool StageCameraManager::IsCameraActive(CameraType type) const {
    CameraBase* c = GetCameraBase(type);
    return c && c->Object().ActiveSelf();
}

CameraBase* StageCameraManager::GetCameraBase(CameraType type) const {
    int i = int(type);
    return (i >= 0 && i < int(CameraType::Num)) ? mCamera[i].Get() : nullptr;
}

void StageCameraManager::ChangePlayerCameraState(PlayerCamera::StateType state) {
    // Slots hold plain CameraBase handles, so an empty slot or another camera class makes this do
    // nothing.
    if (auto* c = dynamic_cast<PlayerCamera*>(GetCameraBase(CameraType::PlayerCamera)))
        c->SetState(state);
}

bool StageCameraManager::isCompletePreparation() const {
    return mCamera[0].Get() && mCamera[1].Get();
}

void StageCameraManager::SetChaseFlg(bool flag) {
    // Reaches the current camera only; the other keeps its own flag, so the setting does not carry
    // over on a switch.
    if (CameraBase* c = GetCameraBase(mCurrentCamera)) c->SetChaseFlg(flag);
}

}  // namespace darts::course
