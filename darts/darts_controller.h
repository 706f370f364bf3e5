#pragma once
// The aiming input of a dart: a press on the dart takes it, dragging moves it under the
// finger (the camera and with it the cursor follow), a flick of at least 30 pixels upward in
// one frame throws it with a small nudge from the flick's speed, and a release without a
// flick puts it down again. It also carries out what the time gauges ask at a time-up.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/script.h"

namespace darts {

class Darts;

class DartsController : public Component, public Tappable {
public:
    static constexpr float FLICK_PIXELS = 30;  // upward pixels in one frame that throw
    static constexpr float DRAG_DEPTH = 0.5f;  // the dart's depth in front of the camera

    // The nudge a flick of this many pixels in one frame gives (x sideways, y height).
    static Vec3 FlickNudge(Vec2 positionDiff);

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Press and release of the dart's touch area.
    void ButtonDownDartsController(GameObject* source = nullptr);
    void ButtonUpSpinDartsController(GameObject* source = nullptr);
    // The per-frame drag started by the press.
    Sequence UpdateMove(GameObject* source);
    bool IsDragging() const { return isDragging; }

    // Where the dart's touch area is on screen, and whether a screen point lies on it.
    Vec2 ScreenPosition() const;
    bool Covers(Vec2 screen) const;

    // A script finger on the dart.
    void ScriptPress() override { ButtonDownDartsController(); }
    void ScriptRelease() override { ButtonUpSpinDartsController(); }

    // The dart this controller throws; found on the same object when not set.
    Darts* darts = nullptr;
    // The model that follows the finger: the dart's root object when not set.
    GameObject* dartsModel = nullptr;
    Vec2 positionDiff;
    // Radius of the touch area around the dart, as a share of the screen height.
    float touchRadius = 0.16f;

private:
    bool Refused() const;
    void StopMove();

    bool isDragging = false;
    bool pressedByPointer = false;
    bool readyAnnounced = false;
    Vec2 lastPosition;
};

}  // namespace darts
