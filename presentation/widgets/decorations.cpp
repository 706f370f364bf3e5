/*
 * Drives sprite effects from component callbacks: clips by summed frame time, the alpha pulse by
 * total game time, the scroll by physics steps. SimpleEffect waits while its target clip plays and
 * then destroys its own object, so a clip that is missing or not yet started at the first check
 * ends the effect at once.
 */
#include "presentation/widgets/decorations.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui/sprite.h"

namespace darts {

// --- FrameAnimation ---

void FrameAnimation::OnCreate() {
    mSprite = Object().GetComponent<Sprite>();
    if (playOnCreate) Play();
}

void FrameAnimation::Play() {
    mPlaying = !frames.empty() && framesPerSecond > 0;
    mTime = 0;
    // No frame has index -1, so Show(0) sets the picture on a replay too.
    mShown = -1;
    if (mPlaying) Show(0);
}

void FrameAnimation::OnUpdate() {
    if (!mPlaying) return;
    mTime += GetEngine().GetTime().deltaTime;
    int frame = int(mTime * framesPerSecond);
    int count = int(frames.size());
    if (frame >= count) {
        // At 12 frames per second a 6-picture clip reaches index 6 after 0.5 s; without loop it
        // stops there and the sprite keeps its last picture.
        if (!loop) {
            mPlaying = false;
            return;
        }
        frame %= count;
    }
    Show(frame);
}

void FrameAnimation::Show(int frame) {
    if (frame == mShown) return;
    mShown = frame;
    if (mSprite) mSprite->SetSprite(frames[size_t(frame)]);
}

// --- SimpleEffect ---

void SimpleEffect::OnCreate() {
    StartSequence("CheckAnimation", &SimpleEffect::CheckAnimation);
}

Sequence SimpleEffect::CheckAnimation() {
    while (targetAnimation && targetAnimation->IsPlaying()) co_await WaitFrame{};
    Destroy(&Object());
}

// --- SpriteAlphaSet ---

void SpriteAlphaSet::OnCreate() {
    if (!sprite) sprite = Object().GetComponent<Sprite>();
}

void SpriteAlphaSet::OnUpdate() {
    if (!sprite) return;
    sprite->SetAlpha(PingPong(float(GetEngine().GetTime().time) * AlphaRate, 1.0f));
}

// --- UVScroller ---

void UVScroller::OnCreate() {
    mNowFrameU = 0;
    mNowFrameV = 0;
}

float UVScroller::Step(int m, int& s) {
    if (m == 0) return 0;
    int steps = std::abs(m);
    float offset = float(s) / float(steps);
    if (m < 0) offset = 1 - offset;
    // The counter includes both ends: m = 4 yields 0, 0.25, 0.5, 0.75, 1 over five calls, and m =
    // -4 the same values backwards.
    if (++s > steps) s = 0;
    return offset;
}

void UVScroller::OnFixedUpdate() {
    float u = Step(scrollFrameU, mNowFrameU);
    float v = Step(scrollFrameV, mNowFrameV);
    if (auto* s = Object().GetComponent<Sprite>()) s->uvOffset = {u, v};
}

}  // namespace darts
