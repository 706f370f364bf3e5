/*
 * Fits interface elements to the screen by multiplying their positions and sizes. The sprite
 * components take AppInfo's factors once, remember them, and after a size change multiply by new
 * factor / remembered factor, so a flag has to guard against scaling twice. Where elements are
 * nested, the topmost one acts as root and carries its marked descendants, whose own callbacks
 * then stand back. ScreenCentre instead computes its place afresh from the screen size, and
 * AutoScale3DGUI takes its factors from a camera at start.
 */
#include "core/auto_scale.h"

#include <algorithm>

#include "core/app_info.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"

namespace darts {

namespace {

// Depth is left alone, so scaling an element does not change its z.
Vec3 ScaledXY(Vec3 v, float sx, float sy) {
    return {v.x * sx, v.y * sy, v.z};
}

void ScaleSprite(Sprite* sprite, float sx, float sy) {
    if (sprite) sprite->SetScale(ScaledXY(sprite->Scale(), sx, sy));
}

// The search begins at the parent, so the object's own component does not count.
template <class T>
bool AncestorCarries(const GameObject& obj) {
    for (GameObject* p = obj.Parent(); p; p = p->Parent())
        if (p->GetComponent<T>()) return true;
    return false;
}

// The factors of the screen now in use, after a size change.
AppInfo* CurrentFactors() {
    // Refreshing here means a component gets the new factors even when its size callback runs
    // before AppInfo's own. The result is null when there is no AppInfo.
    AppInfo* info = AppInfo::Instance();
    if (info) info->FollowScreen();
    return info;
}

// Moves and resizes the marked, scaled descendants of a world-space root by ratio k.
void FollowChildrenXY(GameObject& root, float k) {
    for (GameObject* child : root.Children()) {
        auto* marked = child->GetComponent<AutoScaleSpriteXY>();
        auto* sprite = child->GetComponent<Sprite>();
        if (marked && marked->IsScaling() && sprite) {
            Transform& t = child->GetTransform();
            t.SetLocalPosition(ScaledXY(t.LocalPosition(), k, k));
            ScaleSprite(sprite, k, k);
        }
        // The descent goes on below a child that was not scaled, just as
        // AutoScaleSpriteXY::SetChildScale does, so both passes reach the same depth.
        FollowChildrenXY(*child, k);
    }
}

UICamera* FindGuiCamera(Engine& engine) {
    GameObject* obj = engine.Find("GUICamera");
    return obj ? obj->GetComponent<UICamera>() : nullptr;
}

}  // namespace

// --- AutoScaleBG ---

void AutoScaleBG::OnCreate() {
    Scaling();
}

void AutoScaleBG::Scaling(bool isReset) {
    if (mIsScaling && !isReset) return;
    AppInfo* info = AppInfo::Instance();
    // Leaving before the flag is set lets a later call do the scaling once AppInfo exists.
    if (!info) return;
    mSprite = Object().GetComponent<Sprite>();
    Vec2 s = info->ResolutionScale();
    Transform& t = GetTransform();
    t.SetPosition(ScaledXY(t.Position(), s.x, s.y));
    ScaleSprite(mSprite, s.x, s.y);
    mIsScaling = true;
    mScale = s;
}

void AutoScaleBG::OnScreenSizeChanged() {
    if (!mIsScaling) return;
    AppInfo* info = CurrentFactors();
    if (!info) return;
    Vec2 s = info->ResolutionScale();
    // Going from a factor of 1.5 to 2 multiplies by 1.333, which brings an element first placed at
    // 100 from 150 to 200.
    float kx = s.x / mScale.x, ky = s.y / mScale.y;
    Transform& t = GetTransform();
    t.SetPosition(ScaledXY(t.Position(), kx, ky));
    ScaleSprite(mSprite, kx, ky);
    mScale = s;
}

// --- AutoScaleSprite ---

void AutoScaleSprite::OnCreate() {
    Scaling();
}

void AutoScaleSprite::Scaling(bool isReset) {
    // A group without a sprite never counts as scaled, so a second call (its creation, then
    // its screen's own pass) laid it out twice: at any size but the design's it was off.
    if ((mIsScaling || mLaidOut) && !isReset) return;
    // A marked ancestor places this one as part of its own layout.
    if (AncestorCarries<AutoScaleSprite>(Object())) return;
    AppInfo* info = AppInfo::Instance();
    if (!info) return;
    Vec2 s = info->ResolutionScale();
    float m = info->ResolutionScaleMin();
    Transform& t = GetTransform();
    // Position takes each axis's own factor, size the smaller one: with factors (1.5, 1.25), a
    // local position of (100, 100) becomes (150, 125) and the sprite grows by 1.25 both ways.
    t.SetLocalPosition(ScaledXY(t.LocalPosition(), s.x, s.y));
    mSprite = Object().GetComponent<Sprite>();
    if (mSprite) {
        ScaleSprite(mSprite, m, m);
        mIsScaling = true;
        mScale = s;
    }
    // A group without a sprite lays out its parts too, so it follows a resize as well.
    mLaidOutScale = s;
    mMinScale = m;
    mLaidOut = true;
    // The parts move by the same uniform factor their sprites grow by, so the spacing within the
    // element keeps its proportions.
    for (GameObject* child : Object().Children()) SetChildScale(child, m);
}

void AutoScaleSprite::OnScreenSizeChanged() {
    // Only the element's root follows; it carries its marked parts along.
    if (!mLaidOut || AncestorCarries<AutoScaleSprite>(Object())) return;
    AppInfo* info = CurrentFactors();
    if (!info) return;
    Vec2 s = info->ResolutionScale();
    float m = info->ResolutionScaleMin();
    // When the smaller factor goes from 1.25 to 2, k is 1.6. It drives the root's size and
    // everything about its parts; only the root's position uses the per-axis ratios.
    float k = m / mMinScale;
    Transform& t = GetTransform();
    t.SetLocalPosition(ScaledXY(t.LocalPosition(), s.x / mLaidOutScale.x, s.y / mLaidOutScale.y));
    if (mIsScaling) {
        ScaleSprite(mSprite, k, k);
        mScale = s;
    }
    mLaidOutScale = s;
    mMinScale = m;
    for (GameObject* child : Object().Children()) FollowChild(child, k);
}

// Mirrors SetChildScale: an unmarked child ends the descent, and a marked one without a scaled
// sprite is moved but not resized, while its children are still visited.
void AutoScaleSprite::FollowChild(GameObject* child, float k) {
    auto* marked = child->GetComponent<AutoScaleSprite>();
    if (!marked) return;
    Transform& t = child->GetTransform();
    t.SetLocalPosition(ScaledXY(t.LocalPosition(), k, k));
    if (marked->mIsScaling) {
        ScaleSprite(marked->mSprite, k, k);
        marked->mScale = marked->mScale * k;
    }
    marked->mMinScale *= k;
    for (GameObject* grandchild : child->Children()) FollowChild(grandchild, k);
}

void AutoScaleSprite::SetChildScale(GameObject* child, float scale) {
    auto* marked = child->GetComponent<AutoScaleSprite>();
    if (!marked) return;
    Transform& t = child->GetTransform();
    t.SetLocalPosition(ScaledXY(t.LocalPosition(), scale, scale));
    if (auto* sprite = child->GetComponent<Sprite>()) {
        marked->mSprite = sprite;
        ScaleSprite(sprite, scale, scale);
        // With the flag set, the child's own Scaling call returns early instead of applying the
        // factors a second time.
        marked->mIsScaling = true;
        marked->mScale = {scale, scale};
    }
    for (GameObject* grandchild : child->Children()) SetChildScale(grandchild, scale);
}

// --- AutoScaleSpriteXY ---

void AutoScaleSpriteXY::OnStart() {
    if (!viewCamera) viewCamera = FindGuiCamera(GetEngine());
    Scaling();
}

void AutoScaleSpriteXY::Scaling() {
    if (mIsScaling) return;
    mSprite = Object().GetComponent<Sprite>();
    // An ancestor with any Sprite, marked or not, makes this element a part rather than a root. It
    // then stays unscaled until a root's descent reaches it.
    if (!mSprite || AncestorCarries<Sprite>(Object())) return;
    AppInfo* info = AppInfo::Instance();
    if (!info) return;
    Vec2 s = info->ResolutionScale();
    float m = info->ResolutionScaleMin();
    Transform& t = GetTransform();
    t.SetPosition(ScaledXY(t.Position(), s.x, s.y));
    ScaleSprite(mSprite, m, m);
    mIsScaling = true;
    mScale = s;
    // Both axes get the smaller factor here, so parts keep their shape as the root does.
    for (GameObject* child : Object().Children()) SetChildScale(child, m, m);
}

void AutoScaleSpriteXY::OnScreenSizeChanged() {
    // Marked children were sized with their root: the root moves them along.
    if (!mIsScaling || AncestorCarries<Sprite>(Object())) return;
    AppInfo* info = CurrentFactors();
    if (!info) return;
    Vec2 s = info->ResolutionScale();
    // The root stored its per-axis factors in mScale, and their minimum is the factor its sprite
    // was sized by: from (1.5, 1.25) to a new minimum of 2, k = 2 / 1.25 = 1.6.
    float k = info->ResolutionScaleMin() / std::min(mScale.x, mScale.y);
    Transform& t = GetTransform();
    t.SetPosition(ScaledXY(t.Position(), s.x / mScale.x, s.y / mScale.y));
    ScaleSprite(mSprite, k, k);
    mScale = s;
    FollowChildrenXY(Object(), k);
}

void AutoScaleSpriteXY::SetChildScale(GameObject* child, float scaleX, float scaleY) {
    auto* sprite = child->GetComponent<Sprite>();
    auto* marked = child->GetComponent<AutoScaleSpriteXY>();
    // A part that is already scaled is left as it is, but its children are still visited below.
    if (sprite && marked && !marked->mIsScaling) {
        Transform& t = child->GetTransform();
        t.SetLocalPosition(ScaledXY(t.LocalPosition(), scaleX, scaleY));
        ScaleSprite(sprite, scaleX, scaleY);
        marked->mSprite = sprite;
        marked->mIsScaling = true;
        marked->mScale = {scaleX, scaleY};
    }
    for (GameObject* grandchild : child->Children()) SetChildScale(grandchild, scaleX, scaleY);
}

// --- ScreenCentre ---

void ScreenCentre::OnScreenSizeChanged() {
    const Input& in = GetEngine().GetInput();
    // A window reporting a size of zero counts as one pixel, so the uniform scale never becomes
    // zero.
    Vec2 screen{float(std::max(in.ScreenWidth(), 1)), float(std::max(in.ScreenHeight(), 1))};
    Transform& t = GetTransform();
    t.SetLocalPosition({screen.x / 2, screen.y / 2, t.LocalPosition().z});
    if (uniformScale) {
        // A 1920 x 1080 screen with the default design gives k = 1.5 and a centre of (960, 540).
        // Both are set outright rather than multiplied, so repeated calls do not add up.
        float k = std::min(screen.x / design.x, screen.y / design.y);
        t.SetLocalScale({k, k, t.LocalScale().z});
    }
}

// --- AutoScale3DGUI ---

void AutoScale3DGUI::OnStart() {
    UICamera* camera = viewCamera.Get();
    if (!camera) camera = FindGuiCamera(GetEngine());
    if (!camera) {
        Log::Error("AutoScale3DGUI on " + Name() + " finds no interface camera; left as it is");
        return;
    }
    Vec2 target = camera->TargetResolution();
    Vec2 native = camera->NativeResolution();
    float ax = target.x / native.x;
    float ay = target.y / native.y;
    bool use3D = scalingMode == ScalingMode::UseMin3D || scalingMode == ScalingMode::UseMax3D;
    bool useMin = scalingMode == ScalingMode::UseMin || scalingMode == ScalingMode::UseMin3D;
    // Factor for the position's depth only: the 3D modes follow the horizontal factor, the others
    // use a constant.
    float k = use3D ? ax : 1.125f;

    Transform& t = GetTransform();
    bool local = positionScalingMode == PositionScalingMode::Local;
    Vec3 p = local ? t.LocalPosition() : t.Position();
    Vec3 moved{ax * p.x, ay * p.y, p.z * k};
    if (local)
        t.SetLocalPosition(moved);
    else
        t.SetPosition(moved);

    // Width and height share one factor, so the element keeps its shape; depth gets its own, g.
    // With ax = 1.5 and ay = 1.25, UseMin3D gives f = g = 1.25, while UseMax gives f = 1.5 and g =
    // 1.333333.
    float f = useMin ? std::min(ax, ay) : std::max(ax, ay);
    float g = 0;
    switch (scalingMode) {
        case ScalingMode::UseMin:
            g = 1.125f;
            break;
        case ScalingMode::UseMax:
            g = 1.333333f;
            break;
        case ScalingMode::UseMin3D:
            g = std::min(ax, ay);
            break;
        case ScalingMode::UseMax3D:
            g = std::max(ax, ay);
            break;
    }
    Vec3 s = t.LocalScale();
    t.SetLocalScale({f * s.x, f * s.y, g * s.z});
}

}  // namespace darts
