/*
 * Runs screen fades by tweening the alpha of one filter object. FadeIn and FadeOut store a
 * callback and start a tween on this object; the tween sends UpdateFade as it runs and a
 * completion message at its end, which then messages the stored target. Both directions share one
 * callback slot, so starting a fade replaces the callback of the one before.
 */
#include "core/fade.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace darts {

void Fade::OnCreate() {
    KeepFirstInstance();
}

void Fade::Expose(Messages& m) {
    // The tween finds these methods by name, so the strings must match the ones used in StartTween
    // and by its callers.
    m.Add("UpdateFade", &Fade::UpdateFade);
    m.Add("CompleteFadeIn", &Fade::CompleteFadeIn);
    m.Add("CompleteFadeOut", &Fade::CompleteFadeOut);
}

void Fade::FadeIn() {
    FadeIn(DefaultFadeTime(), nullptr, {});
}
void Fade::FadeIn(float time) {
    FadeIn(time, nullptr, {});
}

void Fade::FadeIn(float time, GameObject* callbackTarget, std::string_view callbackMethodName) {
    // Held weakly, so CallBack can skip a target that was destroyed during the fade.
    mCallbackTarget = Weak<GameObject>(callbackTarget);
    mCallbackMethodName = std::string(callbackMethodName);
    mFadeInTime = time;
    Report("in", "start");
    // The filter is not shown here: after a scene change it is still up from the fade-out.
    StartTween(1, 0, mFadeInTime, "CompleteFadeIn");
}

void Fade::FadeOut() {
    FadeOut(DefaultFadeTime(), nullptr, {});
}
void Fade::FadeOut(float time) {
    FadeOut(time, nullptr, {});
}

void Fade::FadeOut(float time, GameObject* callbackTarget, std::string_view callbackMethodName) {
    mCallbackTarget = Weak<GameObject>(callbackTarget);
    mCallbackMethodName = std::string(callbackMethodName);
    Report("out", "start");
    StartTween(0, 1, time, "CompleteFadeOut");
    // A finished fade-in leaves the filter inactive, so without this the darkening would not be
    // seen.
    if (GameObject* f = filter.Get()) f->SetActive(true);
}

void Fade::StartTween(float from, float to, float time, const char* completion) {
    TweenParams params;
    // A negative time counts as zero.
    params.duration = time > 0 ? time : 0;
    params.ease = EaseType::EaseOutExpo;
    params.realTime = true;
    params.onUpdate = "UpdateFade";
    params.onComplete = completion;
    params.name = "Fade";
    Tween::ValueTo(&Object(), from, to, params);
}

void Fade::UpdateFade(float alpha) {
    mFilterAlpha = alpha;
    ApplyFilterAlpha();
}

float Fade::FilterAlpha() const {
    GameObject* f = filter.Get();
    if (!f) return 0;
    // What is drawn, not what was asked for: a filter with nothing to draw reads 0.
    if (auto* sprite = f->GetComponent<Sprite>()) return sprite->Alpha();
    // The plane is read only when there is no sprite, though ApplyFilterAlpha sets both.
    if (auto* plane = f->GetComponent<MeshRenderer>()) return plane->material.color.a;
    return 0;
}

void Fade::ApplyFilterAlpha() {
    GameObject* f = filter.Get();
    if (!f) return;
    if (auto* sprite = f->GetComponent<Sprite>()) sprite->SetAlpha(mFilterAlpha);
    if (auto* plane = f->GetComponent<MeshRenderer>()) {
        plane->material.color.a = mFilterAlpha;
        // An opaque material would not show its alpha.
        plane->material.transparent = true;
    }
}

void Fade::CompleteFadeIn() {
    // Once clear, the filter is switched off, and IsFilterView answers false until the next
    // fade-out.
    if (GameObject* f = filter.Get()) f->SetActive(false);
    Report("in", "end");
    CallBack();
}

// The filter is left active here, so the screen stays covered while the callback changes the
// scene.
void Fade::CompleteFadeOut() {
    Log::Info("CompleteFadeOut");
    Report("out", "end");
    CallBack();
}

bool Fade::IsFilterView() const {
    GameObject* f = filter.Get();
    return f && f->ActiveSelf();
}

void Fade::CallBack() {
    GameObject* target = mCallbackTarget.Get();
    // A fade started without a callback ends here; the overloads without a target pass null and an
    // empty name.
    if (!target || mCallbackMethodName.empty()) return;
    GetEngine().SendMessage(target, mCallbackMethodName);
}

void Fade::Report(const char* what, const char* phase) {
    GetEngine().Events().Emit("fade").Str("what", what).Str("phase", phase);
}

}  // namespace darts
