// The dart's aiming and flight: the start-up turn and skin, the throw's launch speeds, the
// stepped flight with its depth limit and the guide line.
#include <cmath>

#include "darts/darts.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"

namespace darts {

using Rules = StageFlowBase::Rules;

GameObject& Darts::Body() {
    GameObject* p = Object().Parent();
    return p ? *p : Object();
}

void Darts::FlightStartUp(bool player) {
    Transform& t = GetTransform();
    // Models are held the other way round in the template, so this points them at the board.
    t.SetRotation(Quat::AngleAxis(180, Vec3::Up()) * t.Rotation());
    if (GameObject* cursor = GetEngine().Find("PlayerCamera/TargetPoint")) {
        TargetCursor = cursor;
    } else if (GameObject* cam = GetEngine().Find("PlayerCamera")) {
        // The cursor may be switched off already; it is still the camera's child.
        if (GameObject* c = cam->FindChild("TargetPoint")) TargetCursor = c;
    }
    if (!TargetCursor) Log::Error("Darts: no aim cursor PlayerCamera/TargetPoint in the scene");
    GameObject* playerSkin = Object().FindChild("model_player");
    GameObject* enemySkin = Object().FindChild("model_enemy");
    if (playerSkin) playerSkin->SetActive(player);
    if (enemySkin) enemySkin->SetActive(!player);
    if (!player) {
        if (GameObject* c = TargetCursor.Get()) c->SetActive(false);
    }
    for (int i = 0; i < MAX_VERTEX; ++i) {
        IntervalTime[size_t(i)] = addTime + ADD_TIME * float(i);
    }
    if (lineRenderer) lineRenderer->SetPositionCount(MAX_VERTEX);
}

void Darts::FlightRoll() {
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * Quat::AngleAxis(45, Vec3::Forward()));
}

void Darts::AimAtCursor(Vec3 addTargetVec) {
    GameObject* cursor = TargetCursor.Get();
    if (!cursor) cursor = GetEngine().Find("PlayerCamera/TargetPoint");
    Vec3 pos = Body().GetTransform().Position();
    AimAt(cursor ? cursor->GetTransform().Position() : pos + Vec3(0, 0, 1), addTargetVec);
}

void Darts::AimAt(Vec3 target, Vec3 addTargetVec) {
    Vec3 pos = Body().GetTransform().Position();
    Target = target;
    if (!std::isfinite(Target.x) || !std::isfinite(Target.y) || !std::isfinite(Target.z)) {
        Log::Error("Darts: the cursor is not at a number; thrown straight ahead");
        Target = pos + Vec3(0, 0, 1);
    }
    TargetVec = Target - pos + addTargetVec;
    Target.y += addTargetVec.y;
    distance = Target.z - pos.z;
    if (!(distance > 0.01f)) {
        Log::Error("Darts: the aim point is not in front of the dart; thrown straight ahead");
        distance = 1;
        Target.z = pos.z + distance;
    }
    time = distance / DARTS_VELOCITY;
    TargetVelocityX = TargetVec.x / time;
    initialVelocity = time + (Target.y - pos.y) / time;
}

void Darts::OnFixedUpdate() {
    auto* flow = StageFlowBase::Instance();
    float dt = float(GetEngine().GetTime().fixedDeltaTime);
    if (flow && !isFirstHit) {
        if (GameObject* cursor = TargetCursor.Get()) {
            if (!flow->IsPlayerTurn()) {
                cursor->GetTransform().SetPosition(EnemyAimPoint);
            } else if (flow->DartsShotCount() == 0 && isCursorSetFirstFrame) {
                cursor->GetTransform().SetPosition(flow->InitTargetCursorPos());
                isCursorSetFirstFrame = false;
            }
        }
    }
    // A dart on a dynamic body is flown by the physics world from its velocity; the scripted
    // flight moves darts whose body only looks for contacts.
    if (rigidBodyComponent && !rigidBodyComponent->IsKinematic()) return;
    Transform& body = Body().GetTransform();
    if (isDartsMove && !isDartsStop) {
        // The speed changes before the move, as the flight has always been flown.
        initialVelocity += GRAVITY_VELOCITY * dt;
        body.SetPosition(body.Position() +
                         Vec3(TargetVelocityX, initialVelocity, DARTS_VELOCITY) * dt);
    }
    if (isDartsMove && body.Position().z >= STOP_Z) isDartsStop = true;
}

void Darts::OnLateUpdate() {
    // Once thrown, Target keeps the flight's aim point; the line is hidden anyway.
    GameObject* cursor = TargetCursor.Get();
    if (!cursor || !lineRenderer || isShot) return;
    Target = cursor->GetTransform().Position();
    SetLocus(Body().GetTransform().Position());
}

void Darts::SetLocus(Vec3 dartsPos) {
    float T = (Target.z - dartsPos.z) * 0.5f;
    if (std::fabs(T) < 1e-4f) T = 1e-4f;
    if (lineRenderer && lineRenderer->PositionCount() != MAX_VERTEX) {
        lineRenderer->SetPositionCount(MAX_VERTEX);
    }
    for (int i = 0; i < MAX_VERTEX; ++i) {
        float t = IntervalTime[size_t(i)];
        Vec3 d((Target.x - dartsPos.x) / T * t, (T + (Target.y - dartsPos.y) / T) * t - t * t,
               (Target.z - dartsPos.z) / T * t);
        secondsDist[size_t(i)] = d;
        if (lineRenderer) lineRenderer->SetPosition(i, dartsPos + d);
    }
}

void Darts::SetVisibleLocus(bool visible) {
    if (lineRenderer) lineRenderer->visible = visible;
    if (GameObject* cursor = TargetCursor.Get()) cursor->SetActive(visible);
}

void Darts::SettleAt(const Contact& contact) {
    // The last step carried the point past the face; put it back where it met the collider,
    // sunk a little into it.
    auto* ball = Object().GetComponent<SphereCollider>();
    if (!ball || (rigidBodyComponent && !rigidBodyComponent->IsKinematic())) return;
    Transform& body = Body().GetTransform();
    Vec3 tip = GetTransform().TransformPoint(ball->center);
    Vec3 wanted = contact.point - contact.normal * (ball->radius * 2);
    body.SetPosition(body.Position() + (wanted - tip));
}

}  // namespace darts
