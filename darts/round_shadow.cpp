/*
 * Places a child mesh flat on the ground below the parent object. OnStart finds the renderer and
 * builds the layer mask; OnUpdate then casts the ray, sets position and rotation from the hit, and
 * toggles only the renderer's visibility, so the component keeps running while the shadow is
 * hidden.
 */
#include "darts/round_shadow.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"

namespace darts {

namespace {

// Searches depth first through the descendants; a renderer on the object itself is not considered.
MeshRenderer* FirstMeshRenderer(GameObject& o) {
    for (GameObject* c : o.Children()) {
        if (auto* r = c->GetComponent<MeshRenderer>()) return r;
        if (auto* r = FirstMeshRenderer(*c)) return r;
    }
    return nullptr;
}

}  // namespace

void RoundShadow::OnStart() {
    mMeshRenderer = FirstMeshRenderer(Object());
    if (!mMeshRenderer) Log::Error("no MeshRenderer in " + Object().Name());
    mLayerMask = layers::Bit(GROUND_LAYER);
}

void RoundShadow::OnUpdate() {
    GameObject* parent = Object().Parent();
    if (!parent) {
        if (mMeshRenderer) mMeshRenderer->visible = false;
        Log::Error("no parent!");
        return;
    }
    if (!mMeshRenderer) return;
    // The raised start lets the ray still meet the floor when the parent's origin lies exactly on
    // it.
    Vec3 origin = parent->GetTransform().Position() + Vec3(0, raycastOffsetHeight, 0);
    RaycastHit hit;
    auto& world = GetEngine().GetSystem<PhysicsWorld>();
    if (world.Raycast(origin, Vec3(0, -1, 0), std::numeric_limits<float>::infinity(), hit,
                      mLayerMask)) {
        Transform& t = GetTransform();
        t.SetPosition(hit.point);
        // Turn the up axis onto the surface normal by the shortest way.
        Vec3 up = Vec3::Up(), n = hit.normal.Normalized();
        Vec3 axis = Cross(up, n);
        // For unit vectors this is the sine of the tilt: a 30 degree slope gives 0.5, and atan2
        // with the cosine 0.866 returns 30.
        float s = axis.Length();
        float angle = std::atan2(s, Dot(up, n)) * 180.0f / 3.14159265f;
        if (s > 1e-6f) {
            t.SetRotation(Quat::AngleAxis(angle, axis * (1.0f / s)));
        } else {
            // Parallel vectors leave no usable axis and dividing by s would fail, so level ground
            // gets no turn and a downward normal a half turn.
            t.SetRotation(Dot(up, n) >= 0 ? Quat::Identity() : Quat::AngleAxis(180, Vec3::Right()));
        }
        mMeshRenderer->visible = true;
    } else {
        mMeshRenderer->visible = false;
    }
}

}  // namespace darts
