#include "tutorial/full_screen_touch.h"

#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "tutorial/attention_object.h"

namespace darts {

void FullScreenTouch::OnCreate() {
    if (auto* button = Object().GetComponent<Button>()) {
        button->OnPress([this] { Press(); }, this);
        button->OnRelease([this] { Release(); }, this);
    }
}

void FullScreenTouch::OnUpdate() {
    const TimeState& time = GetEngine().GetTime();
    float dt = float(useRealTime ? time.unscaledDeltaTime : time.deltaTime);
    waitCount += dt;
    if (waitCount >= waitTime && !readyReported) {
        readyReported = true;
        GetEngine().Events().Emit("touch").Str("name", Name()).Str("what", "ready");
    }
    AttentionObject* attention = attentionObject.Get();
    if (attention && waitCount >= waitTime && attention->StopFlg()) attention->ReStart();
    if (mouseDownFlg) {
        if (popUpScaleCount > popUpScaleTime) {
            popUpScaleCount = popUpScaleTime;
        } else {
            popUpScaleCount += dt;
        }
        if (GameObject* pop = popUpObj.Get()) {
            // Capped here too: the count may pass the time by one frame before it is cut.
            float grown = popUpScaleCount < popUpScaleTime ? popUpScaleCount : popUpScaleTime;
            float s = 1 + popUpScale * grown / popUpScaleTime;
            pop->GetTransform().SetLocalScale({s, s, s});
        }
    }
    if (backActsAsTap && GetEngine().GetInput().BackPressed()) {
        Press();
        Release();
    }
}

void FullScreenTouch::Press() {
    mouseDownFlg = true;
}

void FullScreenTouch::Release() {
    Engine& engine = GetEngine();
    // The finger is off the area: the pop-up stops growing and shrinks back, accepted or not.
    mouseDownFlg = false;
    popUpScaleCount = 0;
    if (GameObject* pop = popUpObj.Get()) pop->GetTransform().SetLocalScale({1, 1, 1});
    if (waitCount < waitTime) {
        engine.Events().Emit("touch").Str("name", Name()).Str("what", "early");
        return;
    }
    engine.Events().Emit("touch").Str("name", Name()).Str("what", "tap");
    waitCount = 0;
    readyReported = false;
    if (!seName.empty()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(seName);
    }
    if (AttentionObject* attention = attentionObject.Get()) attention->Stop();
    // Last: the receiver may hide this area or load another scene.
    engine.SendMessage(Object_.Get(), Message);
}

void FullScreenTouch::ResetCount() {
    waitCount = 0;
    popUpScaleCount = 0;
    mouseDownFlg = false;
    readyReported = false;
    // The prompt shows again once a tap is taken, so the player sees when to tap.
    if (AttentionObject* attention = attentionObject.Get()) attention->Stop();
}

}  // namespace darts
