/*
 * Places the player camera either from a dart or from a pair of chase targets. The three
 * dart-driven updates store their mode and dart in follow and followed, even for a null dart, and
 * then scale the dart's position into a camera position. The chase updates share ChasePlace, which
 * sets the position and returns a wanted world height that the caller must still apply.
 * UpdateImmediatelyAll applies it exactly and turns the camera, while UpdateImmediately blends it
 * and leaves the rotation alone.
 */
#include "darts/darts_camera.h"

#include <algorithm>
#include <cmath>

#include "darts/darts.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

// The dart's moving object: darts sit on a child of the object made from the template.
Transform& DartsTransform(Darts& d) {
    GameObject* p = d.Object().Parent();
    return p ? p->GetTransform() : d.GetTransform();
}

}  // namespace

// Each axis is judged separately: outside its window, limits included, the camera keeps its
// coordinate and the flag is raised. Inside, x 0.66 gives 0.5 and y 0.362 gives (0.362 + 0.918) /
// 1.28 = 1.
Vec3 DartsCamera::AimFollow(Vec3 cam, Vec3 p, bool* upDownHit, bool* leftRightHit) {
    bool inY = p.y > WINDOW_MIN_Y && p.y < WINDOW_MAX_Y;
    bool inX = p.x > -WINDOW_X && p.x < WINDOW_X;
    if (upDownHit) *upDownHit = !inY;
    if (leftRightHit) *leftRightHit = !inX;
    return {inX ? p.x / 1.32f : cam.x, inY ? (p.y + 0.918f) / 1.28f : cam.y, cam.z};
}

Vec2 DartsCamera::AimDartFor(Vec3 cam) {
    // Inverts AimFollow's in-window formulas, so the constants must change together: camera (0.5,
    // 1) gives dart (0.66, 0.362).
    return {cam.x * 1.32f, cam.y * 1.28f - 0.918f};
}

void DartsCamera::OnCreate() {
    if (auto* flow = StageFlowBase::Instance()) flow->RegisterPlayerCamera(this);
}

void DartsCamera::OnStart() {
    mCurrentRotationAngle = GetTransform().EulerAngles().y;
}

void DartsCamera::SetActive(bool active) {
    isActive = active;
    CameraBase::SetActive(active);
}

void DartsCamera::UpdatePosition(Darts* darts) {
    follow = Follow::Aim;
    followed = darts;
    if (!darts) return;
    Transform& t = GetTransform();
    Vec3 p = DartsTransform(*darts).LocalPosition();
    Vec3 next = AimFollow(t.LocalPosition(), p, &isUpDownHit, &isLeftRightHit);
    // The depth stays the camera's world depth.
    t.SetLocalPosition({next.x, next.y, t.Position().z});
}

void DartsCamera::UpdatePositionEnemy(Darts* darts) {
    follow = Follow::Enemy;
    followed = darts;
    if (!darts) return;
    Transform& t = GetTransform();
    Vec3 d = DartsTransform(*darts).Position();
    // Works in world space with no window, so the camera follows the dart however far out it aims.
    t.SetPosition({d.x / 1.32f, (d.y + 1.0915f) / 1.378f, t.Position().z});
}

void DartsCamera::UpdateShotCamera(Darts* darts) {
    follow = Follow::Shot;
    followed = darts;
    if (!darts) return;
    Transform& t = GetTransform();
    Vec3 d = DartsTransform(*darts).Position();
    // The sideways position is held while height and depth follow the flight; a dart at depth 2.1
    // puts the camera at 1.5.
    t.SetPosition({t.Position().x, (d.y + 0.8f) / 1.28f, d.z / 1.4f});
}

const DartsCamera::CangeCameraData& DartsCamera::Data() const {
    static const CangeCameraData none;
    // The negative test comes first because the cast would turn -1 into a huge index. The fallback
    // is static, so the returned reference stays valid.
    if (mCameraType < 0 || size_t(mCameraType) >= CangeCameraDataList.size()) {
        Log::Error("DartsCamera: camera type " + std::to_string(mCameraType) +
                   " has no entry; no adjustment used");
        return none;
    }
    return CangeCameraDataList[size_t(mCameraType)];
}

float DartsCamera::ChasePlace() {
    GameObject* move = mMoveTarget.Get();
    GameObject* look = mLookTarget.Get();
    if (!move || !look) {
        Log::Error("DartsCamera: the chase placement needs a move and a look target");
        // Returning the current height makes UpdateImmediatelyAll leave the position unchanged.
        return GetTransform().Position().y;
    }
    const CangeCameraData& data = Data();
    mCurrentRotationAngle = move->GetTransform().LocalEulerAngles().y;
    float wanted = move->GetTransform().Position().y + height + data.addHeight;
    Quat turn = Quat::AngleAxis(mCurrentRotationAngle + data.addRot, Vec3::Up());
    // Steps back from the look target along the turned forward axis, by distance scaled with
    // addFar, then takes off the turned offset. The resulting height is provisional, as callers
    // overwrite it with the returned one.
    Vec3 local = look->GetTransform().LocalPosition() -
                 (turn * Vec3::Forward() * distance) * data.addFar - turn * positionOffset;
    GetTransform().SetLocalPosition(local);
    return wanted;
}

void DartsCamera::UpdateImmediatelyAll() {
    GameObject* look = mLookTarget.Get();
    float wanted = ChasePlace();
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    t.SetPosition({p.x, wanted, p.z});
    if (!look) return;
    const CangeCameraData& data = Data();
    Vec3 target = look->GetTransform().Position();
    Vec3 flat = t.Position() - target;
    flat.y = 0;
    float len = flat.Length();
    // A camera straight above or below the target has no horizontal direction; a zero vector
    // avoids dividing by zero and drops the addLookAt.z shift.
    Vec3 dir = len > 1e-6f ? flat * (1.0f / len) : Vec3();
    Vec3 point = target + Vec3(0, lookAtHeight + data.addLookAt.y, 0) + dir * data.addLookAt.z;
    Vec3 forward = point - t.Position();
    if (forward.Length() > 1e-6f) t.SetRotation(Quat::LookRotation(forward.Normalized()));
}

void DartsCamera::UpdateImmediately() {
    float wanted = ChasePlace();
    Transform& t = GetTransform();
    float dt = float(GetEngine().GetTime().deltaTime);
    // Clamping keeps the height between wanted + 3 and wanted on long frames: damping 2 at 0.25
    // seconds gives k = 0.5 and wanted + 1.5.
    float k = std::clamp(heightDamping * dt, 0.0f, 1.0f);
    Vec3 p = t.Position();
    t.SetPosition({p.x, Lerp(wanted + 3, wanted, k), p.z});
}

}  // namespace darts
