#pragma once
// Screen adaptation of the 2D screens: each component moves and resizes its element once,
// from the factors between the screen in use and the design resolution (AppInfo). A window
// can change size at any moment on a desktop, so a scaled element also follows each change:
// its position and size are multiplied by the ratio of the new factors to those it was
// scaled by, which keeps any move made since (a tween, a layout step) in proportion.
#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class Sprite;
class UICamera;

// Stretches a background to fill the screen: position and sprite scale by (sx, sy).
class AutoScaleBG : public Component {
public:
    void OnCreate() override;
    void OnScreenSizeChanged() override;
    void Scaling(bool isReset = false);
    void ReScaling() { Scaling(true); }
    bool IsScaling() const { return mIsScaling; }
    Vec2 Scale() const { return mScale; }

private:
    Sprite* mSprite = nullptr;
    bool mIsScaling = false;
    Vec2 mScale{1, 1};
};

// Places a sprite in proportion to the screen and resizes it uniformly by the smaller
// factor, so it keeps its shape; its marked children follow as one layout. Effects call
// Scaling before they read Scale to size their tweens alike.
class AutoScaleSprite : public Component {
public:
    void OnCreate() override;
    void OnScreenSizeChanged() override;
    void Scaling(bool isReset = false);
    void ReScaling() { Scaling(true); }
    // Scales a marked child and its marked descendants by s; an unmarked child ends the
    // descent there.
    void SetChildScale(GameObject* child, float scale);
    bool IsScaling() const { return mIsScaling; }
    Vec2 Scale() const { return mScale; }

private:
    // Moves and resizes a marked child and its marked descendants by ratio k.
    void FollowChild(GameObject* child, float k);

    Sprite* mSprite = nullptr;
    bool mIsScaling = false;
    Vec2 mScale{1, 1};
    float mMinScale = 1;       // the uniform factor the element and its parts were sized by
    Vec2 mLaidOutScale{1, 1};  // the per-axis factors its position was placed by
    bool mLaidOut = false;     // placed for the screen, with or without a sprite of its own
};

// Like AutoScaleSprite for a root sprite placed in world space, applied before its first
// frame; the descent goes on through children that are not marked.
class AutoScaleSpriteXY : public Component {
public:
    // The interface camera; "GUICamera" when not configured. Not used for the factors.
    Weak<UICamera> viewCamera;

    void OnStart() override;
    void OnScreenSizeChanged() override;
    void Scaling();
    void SetChildScale(GameObject* child, float scaleX, float scaleY);
    bool IsScaling() const { return mIsScaling; }
    Vec2 Scale() const { return mScale; }

private:
    Sprite* mSprite = nullptr;
    bool mIsScaling = false;
    Vec2 mScale{1, 1};
};

// Keeps a pixel-perfect screen's root at the centre of the screen through size changes (its
// elements scale themselves); with uniformScale it also sizes the root by the smaller of the
// screen / design factors, for a screen laid out in design units under one scaled root.
class ScreenCentre : public Component {
public:
    bool uniformScale = false;
    Vec2 design{1280, 720};

    void OnScreenSizeChanged() override;
};

// Places and sizes an element of the 3D interface by its camera's target / native factors.
class AutoScale3DGUI : public Component {
public:
    enum class ScalingMode { UseMin = 0, UseMax = 1, UseMin3D = 2, UseMax3D = 3 };
    enum class PositionScalingMode { Global = 0, Local = 1 };

    Weak<UICamera> viewCamera;  // "GUICamera" when not configured
    ScalingMode scalingMode = ScalingMode::UseMin;
    PositionScalingMode positionScalingMode = PositionScalingMode::Global;

    void OnStart() override;
};

}  // namespace darts
