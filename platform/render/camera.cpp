/*
 * Builds a camera's view and projection matrices and converts points between world and screen
 * pixels. The conversions do their own arithmetic instead of using the matrices, so the field of
 * view clamp and the aspect must stay the same in both. All sizes come from PixelViewport, which
 * scales the camera's rect by the current screen size.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <vector>

#include "platform/engine.h"

namespace darts {

namespace {

// Camera space uses +z forward; OpenGL eye space looks down -z.
Mat4 FlipZ() {
    Mat4 m;
    m.At(2, 2) = -1;
    return m;
}

Vec2 ScreenSize() {
    Engine* e = Engine::Current();
    // Without a running engine a fixed size keeps the viewport usable.
    if (!e) return {1280, 720};
    return {float(e->GetInput().ScreenWidth()), float(e->GetInput().ScreenHeight())};
}

}  // namespace

// An enabled camera tagged MainCamera wins; otherwise the first enabled one found is used, or null
// if there is none.
Camera* Camera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    std::vector<Camera*> all;
    e->FindComponents<Camera>(all);
    Camera* first = nullptr;
    for (Camera* c : all) {
        if (!c->Enabled()) continue;
        if (c->Object().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

PixelRect Camera::PixelViewport() const {
    Vec2 s = ScreenSize();
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::Aspect() const {
    PixelRect r = PixelViewport();
    return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.0f;
}

Mat4 Camera::ProjectionMatrix() const {
    // Keeps the depth range from being empty or reversed, which would break the projection.
    float n = nearClip, f = farClip > nearClip ? farClip : nearClip + 1;
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        return Mat4::Ortho(-w, w, -h, h, n, f);
    }
    return Mat4::Perspective(Clamp(fieldOfView, 0.01f, 179), Aspect(), n, f);
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the object's own scaling out of the view. The flip is applied last, after
    // the point is in camera space.
    return FlipZ() * Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

// The returned z is the distance along the camera's forward axis, negative behind it, and is what
// ScreenToWorldPoint expects back.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    PixelRect r = PixelViewport();
    float nx, ny;  // -1..1 across the viewport
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        nx = local.x / w;
        ny = local.y / h;
    } else {
        float th = std::tan(Clamp(fieldOfView, 0.01f, 179) * kDeg2Rad * 0.5f);
        // Avoids dividing by zero for points level with the camera.
        float z = std::fabs(local.z) > 1e-12f ? local.z : 1e-12f;
        nx = local.x / (z * th * Aspect());
        ny = local.y / (z * th);
    }
    return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, local.z};
}

// In a 1280x720 viewport at the origin with a 90 degree field of view, screen (960, 360, 5) gives
// nx = 0.5 and ny = 0, so local is about (4.44, 0, 5).
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& t = GetTransform();
    PixelRect r = PixelViewport();
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    Vec3 local;
    if (orthographic) {
        float h = orthographicSize;
        local = {nx * h * Aspect(), ny * h, screen.z};
    } else {
        float th = std::tan(Clamp(fieldOfView, 0.01f, 179) * kDeg2Rad * 0.5f);
        local = {nx * th * Aspect() * screen.z, ny * th * screen.z, screen.z};
    }
    return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    if (orthographic) {
        ray.direction = GetTransform().Forward();
    } else {
        Vec3 dir = ray.origin - GetTransform().Position();
        // Perspective rays fan out from the camera position through the near plane; if the two
        // points coincide, forward is used.
        ray.direction = dir.SqrLength() > 1e-20f ? dir.Normalized() : GetTransform().Forward();
    }
    return ray;
}

}  // namespace darts
