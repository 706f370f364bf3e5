/*
 * Maps between screen pixels and interface units, and gathers all enabled cameras into a drawing
 * list. The conversions and the projection all rest on VisibleMin and PixelsPerUnit, so what is
 * drawn and what a screen position hits stay in agreement. The screen size is read from the
 * engine's input at each call, so a resize needs no update here. CollectCameraViews sorts the 3D
 * and the interface cameras separately and appends the interface ones last.
 */
#include "platform/ui/ui_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

Mat4 FlipZ() {
    Mat4 m;
    m.At(2, 2) = -1;
    return m;
}

}  // namespace

void UICamera::SetDesignResolution(Vec2 size) {
    // Written as !(x > 0) so that NaN is refused too; ScaleX and ScaleY divide by the stored size
    // and need it positive.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("UICamera on \"" + Name() + "\": design resolution " + std::to_string(size.x) +
                   "x" + std::to_string(size.y) + " is not positive; kept " +
                   std::to_string(design_.x) + "x" + std::to_string(design_.y));
        return;
    }
    design_ = size;
}

Vec2 UICamera::ActualResolution() const {
    const Input& in = GetEngine().GetInput();
    // At least one pixel each way, which keeps PixelsPerUnit above zero for the divisions that use
    // it.
    return {float(std::max(in.ScreenWidth(), 1)), float(std::max(in.ScreenHeight(), 1))};
}

float UICamera::ScaleX() const {
    return ActualResolution().x / design_.x;
}
float UICamera::ScaleY() const {
    return ActualResolution().y / design_.y;
}

float UICamera::PixelsPerUnit() const {
    return scaleMode == ScaleMode::PixelPerfect ? 1.0f : ScaleY();
}

Vec2 UICamera::VisibleMin() const {
    Vec3 p = GetTransform().Position();
    if (scaleMode == ScaleMode::PixelPerfect) return {p.x, p.y};
    // With a 1280x720 design, a 1600x720 screen shows x from -160 to 1440 and a 960x720 screen
    // shows 160 to 1120, for a camera at the origin. The height always fits, so y needs no
    // centring.
    float visibleWidth = ActualResolution().x / PixelsPerUnit();
    return {p.x + (design_.x - visibleWidth) * 0.5f, p.y};
}

Vec2 UICamera::VisibleMax() const {
    Vec2 s = ActualResolution();
    float ppu = PixelsPerUnit();
    return VisibleMin() + Vec2{s.x / ppu, s.y / ppu};
}

Vec2 UICamera::ScreenToUI(Vec2 px) const {
    return VisibleMin() + px / PixelsPerUnit();
}

Vec2 UICamera::UIToScreen(Vec2 ui) const {
    return (ui - VisibleMin()) * PixelsPerUnit();
}

Mat4 UICamera::ProjectionMatrix() const {
    // The view matrix puts the camera at the origin, so the box is relative to it.
    Vec3 p = GetTransform().Position();
    Vec2 lo = VisibleMin(), hi = VisibleMax();
    // A far plane at or before the near one would give a box without depth, so it is moved to one
    // unit past it.
    float n = nearClip, f = farClip > nearClip ? farClip : nearClip + 1;
    return Mat4::Ortho(lo.x - p.x, hi.x - p.x, lo.y - p.y, hi.y - p.y, n, f);
}

Mat4 UICamera::ViewMatrix() const {
    // Interface cameras do not turn: only the position moves the view.
    return FlipZ() * Mat4::TRS(-GetTransform().Position(), Quat::Identity(), Vec3::One());
}

UICamera* UICamera::ForLayer(int layer) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    std::vector<UICamera*> all;
    e->FindComponents<UICamera>(all);
    UICamera* best = nullptr;
    // With >= the later of two equal depths wins; the stable sort in CollectCameraViews also puts
    // that one last.
    for (UICamera* c : all)
        if (c->Enabled() && (c->cullingMask & layers::Bit(layer)) &&
            (!best || c->depth >= best->depth))
            best = c;
    return best;
}

UICamera* UICamera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // A "GUICamera" that is missing, has no UICamera or is switched off does not end the search;
    // the loop below still looks for another.
    if (GameObject* g = e->Find("GUICamera"))
        if (auto* c = g->GetComponent<UICamera>(); c && c->IsActiveAndEnabled()) return c;
    std::vector<UICamera*> all;
    e->FindComponents<UICamera>(all);
    for (UICamera* c : all)
        if (c->Enabled()) return c;
    return nullptr;
}

void CollectCameraViews(Engine& engine, std::vector<CameraView>& out) {
    out.clear();
    std::vector<Camera*> cams;
    engine.FindComponents<Camera>(cams);
    std::vector<UICamera*> uis;
    engine.FindComponents<UICamera>(uis);
    std::erase_if(cams, [](Camera* c) { return !c->Enabled(); });
    std::erase_if(uis, [](UICamera* c) { return !c->Enabled(); });
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(uis.begin(), uis.end(),
                     [](const UICamera* a, const UICamera* b) { return a->depth < b->depth; });
    for (const Camera* c : cams) {
        CameraView v;
        v.camera = c;
        v.view = c->ViewMatrix();
        v.projection = c->ProjectionMatrix();
        v.viewport = c->PixelViewport();
        v.clearFlags = c->clearFlags;
        v.clearColor = c->clearColor;
        v.cullingMask = c->cullingMask;
        out.push_back(v);
    }
    for (const UICamera* c : uis) {
        CameraView v;
        v.uiCamera = c;
        v.view = c->ViewMatrix();
        v.projection = c->ProjectionMatrix();
        Vec2 s = c->ActualResolution();
        v.viewport = {0, 0, s.x, s.y};
        // The colours drawn by the 3D cameras are kept, so the interface appears on top of them.
        v.clearFlags = ClearFlags::DepthOnly;
        v.cullingMask = c->cullingMask;
        out.push_back(v);
    }
}

}  // namespace darts
