#pragma once
// The aiming input of a dart: a press on the dart takes it, dragging moves it under the
// finger (the camera and with it the cursor follow), a flick upward of at least 30 design
// pixels per 1/60 s throws it with a small nudge from the flick's speed, and a release without
// a flick puts it down again. It also carries out what the time gauges ask at a time-up.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/script.h"

namespace darts {

class Darts;

class DartsController : public Component, public Tappable {
public:
    // Upward speed that throws, in design pixels per 1/60 s: pixels per frame at 60 frames a
    // second in a window of the design resolution.
    static constexpr float FLICK_PIXELS = 30;
    // Float rounding of a rescaled speed must not lose a flick of exactly the threshold.
    static constexpr float FLICK_SLACK = 1e-3f;
    static constexpr float DRAG_DEPTH = 0.5f;  // the dart's depth in front of the camera

    // The nudge a flick of this speed gives (x sideways, y height); nothing for a speed
    // that is not a number.
    static Vec3 FlickNudge(Vec2 positionDiff);
    // Screen pixels per frame that one design pixel per 1/60 s makes, in a frame of that many
    // seconds on a screen of that size (per axis; a frame of no length counts as 1/60 s).
    static Vec2 FlickScale(double frameSeconds, Vec2 screen, Vec2 design);
    // The same for this frame, this screen and the game's design resolution.
    Vec2 FlickScale() const;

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
    // The finger's movement in the last frame, in design pixels per 1/60 s.
    Vec2 positionDiff;
    // Radius of the touch area around the dart, as a share of the screen height.
    float touchRadius = 0.16f;

private:
    bool Refused() const;
    void StopMove();
    // Measures the finger's movement up to now; throws and returns true if it is a flick.
    bool JudgeFlick(Vec2 now);

    bool isDragging = false;
    bool pressedByPointer = false;
    bool readyAnnounced = false;
    Vec2 lastPosition;
};

}  // namespace darts
