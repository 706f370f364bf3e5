#pragma once
// The tween-driven animations of the overlay: a scale pop, a chain of fall steps and an alpha
// pulse. Each tells a named method on a target object when it is done.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/tween.h"

namespace darts {

class Sprite;

// Grows (or shrinks) its object to lastScale and reports.
class ScaleBouncingAnimation : public Component {
public:
    EaseType easeType = EaseType::Linear;
    Vec2 lastScale{1, 1};
    float scalingTime = 0.3f;
    Weak<GameObject> targetObject;
    std::string methodName;

    void Expose(Messages& m) override;
    void StartAnimation();
    void StartAnimation(float scale);
    void OnAnimationCompleted();

private:
    void Run(Vec2 scale);
};

// Moves its object through a list of steps, each with its own time and callback.
class FallBouncingAnimation : public Component {
public:
    struct FallBouncingAnimationData {
        Vec3 targetPositions;
        float moveTimes = 0.2f;
        Weak<GameObject> targetObject;
        std::string methodName;
    };
    std::vector<FallBouncingAnimationData> fallBouncingAnimationData;
    EaseType easeType = EaseType::Linear;
    LoopType loopType = LoopType::None;
    // Steps are offsets from where the object stood at the start, for elements that are
    // placed before they move (the scoring stamps).
    bool relativeSteps = false;

    void Expose(Messages& m) override;
    // Starts the chain from its first step, so a banner shown every round plays in full.
    void StartAnimation(Vec2 scale);
    void StartTween();
    void OnAnimationCompleted();

    int AnimCount() const { return mAnimCount; }
    Vec2 PositionScale() const { return mPositionScale; }
    // Seconds the whole chain takes once (a looping chain: one pass of its first step).
    float TotalTime() const;

private:
    int mAnimCount = 0;
    Vec2 mPositionScale{1, 1};
    Vec3 mOrigin;
    TweenId mTween = 0;
};

// Fades its sprite's alpha to lastAlpha, optionally on a loop, and reports.
class SpriteAlphaBouncingAnimation : public Component {
public:
    Weak<Sprite> sprite;
    float lastAlpha = 0;
    LoopType loopType = LoopType::None;
    EaseType easeType = EaseType::Linear;
    float scalingTime = 0.5f;
    bool beginningStart = false;
    Weak<GameObject> targetObject;
    std::string methodName;

    void OnCreate() override;
    void Expose(Messages& m) override;
    void StartAnimation();
    void OnAnimationUpdate(float value);
    void OnAnimationCompleted();
};

// Sends methodName to target when both are set.
void SendToTarget(GameObject* target, const std::string& methodName);

}  // namespace darts
