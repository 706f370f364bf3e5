/*
 * Drives three tween animations on game objects: a single scale change, a chain of timed moves and
 * an alpha fade. Each starts a tween that names OnAnimationCompleted as its completion message,
 * which Expose registers under that same string, so the two must match. Completion then forwards
 * to a configured target through SendToTarget. The move chain also keeps a step index and a start
 * position between completions, and each completion starts the next step.
 */
#include "presentation/widgets/bouncing_animations.h"

#include "platform/engine.h"
#include "platform/ui/sprite.h"

namespace darts {

void SendToTarget(GameObject* target, const std::string& methodName) {
    if (!target || methodName.empty()) return;
    target->GetEngine().SendMessage(target, methodName);
}

// --- ScaleBouncingAnimation ---

void ScaleBouncingAnimation::Expose(Messages& m) {
    m.Add("OnAnimationCompleted", &ScaleBouncingAnimation::OnAnimationCompleted);
}

void ScaleBouncingAnimation::StartAnimation() {
    Run(lastScale);
}

void ScaleBouncingAnimation::StartAnimation(float scale) {
    Run({scale, scale});
}

// Takes only x and y; z is read from the current scale, so the tween leaves depth as it was.
void ScaleBouncingAnimation::Run(Vec2 scale) {
    Tween::Stop(&Object(), "ScaleBouncing");
    TweenParams p;
    p.duration = scalingTime;
    p.ease = easeType;
    p.onComplete = "OnAnimationCompleted";
    p.name = "ScaleBouncing";
    float z = GetTransform().LocalScale().z;
    Tween::ScaleTo(&Object(), {scale.x, scale.y, z}, p);
}

void ScaleBouncingAnimation::OnAnimationCompleted() {
    SendToTarget(targetObject.Get(), methodName);
}

// --- FallBouncingAnimation ---

void FallBouncingAnimation::Expose(Messages& m) {
    m.Add("OnAnimationCompleted", &FallBouncingAnimation::OnAnimationCompleted);
}

void FallBouncingAnimation::StartAnimation(Vec2 scale) {
    mPositionScale = scale;
    if (mTween) Tween::StopTween(mTween);
    mTween = 0;
    mAnimCount = 0;
    // Relative steps measure from this point, so the caller has to place the object before
    // starting the chain.
    mOrigin = GetTransform().LocalPosition();
    StartTween();
}

void FallBouncingAnimation::StartTween() {
    // An empty list stops here, so no tween starts and no step callback is ever sent.
    if (mAnimCount < 0 || mAnimCount >= int(fallBouncingAnimationData.size())) return;
    const FallBouncingAnimationData& step = fallBouncingAnimationData[size_t(mAnimCount)];
    TweenParams p;
    p.duration = step.moveTimes;
    p.ease = easeType;
    p.loop = loopType;
    p.local = true;
    p.onComplete = "OnAnimationCompleted";
    p.name = "FallBouncing";
    Vec3 here = GetTransform().LocalPosition();
    Vec3 to{step.targetPositions.x * mPositionScale.x, step.targetPositions.y * mPositionScale.y,
            here.z};
    // Offsets all count from mOrigin and do not add up: with origin y 100, y scale 2 and steps -30
    // then 10, the targets are 40 and 120.
    if (relativeSteps) to = {mOrigin.x + to.x, mOrigin.y + to.y, here.z};
    mTween = Tween::MoveTo(&Object(), to, p);
}

void FallBouncingAnimation::OnAnimationCompleted() {
    if (mAnimCount >= 0 && mAnimCount < int(fallBouncingAnimationData.size())) {
        const FallBouncingAnimationData& step = fallBouncingAnimationData[size_t(mAnimCount)];
        // Sent before the index moves on, so the callback belongs to the step that just finished.
        SendToTarget(step.targetObject.Get(), step.methodName);
    }
    mTween = 0;
    // With a looping type the index stays put, so the same step is started again and later ones
    // are not reached.
    if (loopType == LoopType::None) ++mAnimCount;
    if (mAnimCount < int(fallBouncingAnimationData.size())) StartTween();
}

float FallBouncingAnimation::TotalTime() const {
    float t = 0;
    for (const FallBouncingAnimationData& d : fallBouncingAnimationData) t += d.moveTimes;
    return t;
}

// --- SpriteAlphaBouncingAnimation ---

void SpriteAlphaBouncingAnimation::OnCreate() {
    if (!sprite) sprite = Object().GetComponent<Sprite>();
    if (beginningStart) StartAnimation();
}

void SpriteAlphaBouncingAnimation::Expose(Messages& m) {
    m.Add("OnAnimationUpdate", &SpriteAlphaBouncingAnimation::OnAnimationUpdate);
    m.Add("OnAnimationCompleted", &SpriteAlphaBouncingAnimation::OnAnimationCompleted);
}

void SpriteAlphaBouncingAnimation::StartAnimation() {
    if (!sprite) sprite = Object().GetComponent<Sprite>();
    // Fading from the current alpha avoids a jump on restart. Without a sprite the tween still
    // runs from 1, so completion is still reported.
    float from = sprite ? sprite->Alpha() : 1.0f;
    Tween::Stop(&Object(), "SpriteAlphaBouncing");
    TweenParams p;
    p.duration = scalingTime;
    p.ease = easeType;
    p.loop = loopType;
    p.onUpdate = "OnAnimationUpdate";
    p.onComplete = "OnAnimationCompleted";
    p.name = "SpriteAlphaBouncing";
    Tween::ValueTo(&Object(), from, lastAlpha, p);
}

void SpriteAlphaBouncingAnimation::OnAnimationUpdate(float value) {
    if (sprite) sprite->SetAlpha(value);
}

void SpriteAlphaBouncingAnimation::OnAnimationCompleted() {
    SendToTarget(targetObject.Get(), methodName);
}

}  // namespace darts
