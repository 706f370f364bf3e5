#pragma once
// Darkens and clears the whole screen with a black filter. Every scene change fades out
// before loading and the new scene fades in when it starts; fades count real time, so they
// also run while the game is paused.
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace darts {

class Fade : public Singleton<Fade> {
public:
    // The layer only the fade's own interface camera draws (other cameras leave it out), so
    // the filter covers everything exactly once.
    static constexpr int FilterLayer = layers::Overlay;

    // Configuration.
    float defaultFadeTime = 1;
    // A full-screen black sprite (or plane) drawn over everything; its alpha is the fade level.
    Weak<GameObject> filter;

    void OnCreate() override;
    void Expose(Messages& m) override;

    void FadeIn();
    void FadeIn(float time);
    void FadeIn(float time, GameObject* callbackTarget, std::string_view callbackMethodName);
    void FadeOut();
    void FadeOut(float time);
    void FadeOut(float time, GameObject* callbackTarget, std::string_view callbackMethodName);

    // The filter's alpha; its red, green and blue stay as they are.
    void UpdateFade(float alpha);
    void CompleteFadeIn();
    void CompleteFadeOut();
    bool IsFilterView() const;
    float DefaultFadeTime() const { return defaultFadeTime; }
    // The filter's current alpha (0 when there is no filter).
    float FilterAlpha() const;

private:
    void StartTween(float from, float to, float time, const char* completion);
    void ApplyFilterAlpha();
    void CallBack();
    void Report(const char* what, const char* phase);

    Weak<GameObject> mCallbackTarget;
    std::string mCallbackMethodName;
    float mFadeInTime = 0;
    float mFilterAlpha = 0;
};

}  // namespace darts
