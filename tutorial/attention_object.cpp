/*
 * Moves, scales or blinks an object by a small step per frame, and turns, rewinds or ends the
 * motion once loopTime has passed. OnStart stores the rest pose, which Loop wraps and Reset go
 * back to, so it has to run before either. Stop hides the object and halts the updates until
 * ReStart shows it and begins again from that pose.
 */
#include "tutorial/attention_object.h"

#include "platform/engine.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"

namespace darts {

void AttentionObject::OnStart() {
    startPosition = GetTransform().LocalPosition();
    startScale = GetTransform().LocalScale();
}

void AttentionObject::OnUpdate() {
    if (stopFlg) return;
    const TimeState& time = GetEngine().GetTime();
    float dt = float(useRealTime ? time.unscaledDeltaTime : time.deltaTime);
    timeCount += dt;
    if (timeCount >= loopTime) {
        if (loopType == LoopType::PingPong) {
            timeCount = 0;
            signFlg = -signFlg;
        } else if (loopType == LoopType::Loop) {
            timeCount = 0;
            GetTransform().SetLocalPosition(startPosition);
            GetTransform().SetLocalScale(startScale);
        } else {
            // The step below still runs in this frame; the early return applies from the next one.
            stopFlg = true;
        }
        switchFlg = !switchFlg;
    }
    Transform& t = GetTransform();
    float sign = float(signFlg);
    switch (attentionType) {
        case ATTENTION_TYPE::HOP_UP:
            // Rates are per second: the default move over a loopTime of 2 goes 80 units along x.
            t.SetLocalPosition(t.LocalPosition() + AddHopUpMove * (sign * moveRate * allRate * dt));
            t.SetLocalScale(t.LocalScale() + AddHopUpScale * (sign * scaleRate * allRate * dt));
            break;
        case ATTENTION_TYPE::SHAKE:
            t.SetLocalPosition(t.LocalPosition() + AddShakeMove * (sign * moveRate * allRate * dt));
            break;
        case ATTENTION_TYPE::ON_AND_OFF:
            // A wrap sets the count to exactly 0, so visibility changes then and not on every
            // frame.
            if (timeCount == 0) SetRendererVisible(switchFlg);
            break;
        case ATTENTION_TYPE::DETACH:
            break;
    }
}

void AttentionObject::Reset() {
    signFlg = 1;
    switchFlg = true;
    timeCount = 0;
    GetTransform().SetLocalPosition(startPosition);
    GetTransform().SetLocalScale(startScale);
}

void AttentionObject::Stop() {
    stopFlg = true;
    SetRendererVisible(false);
}

void AttentionObject::ReStart() {
    stopFlg = false;
    SetRendererVisible(true);
    Reset();
}

// The sprite or text the object draws is its renderer.
void AttentionObject::SetRendererVisible(bool visible) {
    if (auto* s = Object().GetComponent<Sprite>()) s->SetEnabled(visible);
    if (auto* m = Object().GetComponent<TextMesh>()) m->SetEnabled(visible);
}

}  // namespace darts
