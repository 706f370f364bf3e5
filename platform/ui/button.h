#pragma once
// Touch buttons and the system that routes fingers to them. A finger that goes down on a
// button presses it; lifting it releases it, and a release over the button is a click.
// A button held long enough repeats. Events go out by name to a target object and to
// C++ subscribers, and each one is written to the event stream as a "button" event.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/script.h"

namespace darts {

class UICamera;

class Button : public Component, public Tappable {
public:
    using Handler = std::function<void()>;

    Button();

    // By-name delivery: each non-empty name is sent to target (this object when unset).
    Weak<GameObject> target;
    std::string pressMethod, releaseMethod, clickMethod, repeatMethod;

    // The hit rectangle in local design pixels: hitSize around hitOffset when hitSize is
    // set, else the bounds of the sprite on this object.
    Vec2 hitSize;
    Vec2 hitOffset;

    // Shown while held over the button; the normal sprite comes back on release.
    std::string pressedSprite;

    bool repeatEnabled = false;
    double repeatDelay = 0.5;     // real seconds from the press to the first repeat
    double repeatInterval = 0.1;  // real seconds between repeats

    // C++ subscribers. With an owner, the handler is dropped once the owner is destroyed.
    void OnPress(Handler h, const Component* owner = nullptr);
    void OnRelease(Handler h, const Component* owner = nullptr);
    void OnClick(Handler h, const Component* owner = nullptr);
    void OnRepeat(Handler h, const Component* owner = nullptr);

    bool IsPressed() const { return pressed_; }
    // Whether an interface point (in interface units) lies on the button.
    bool HitTest(Vec2 uiPoint) const;
    // Later buttons are in front of earlier ones at the same depth.
    unsigned long long CreationIndex() const { return creationIndex_; }

    // A finger on the button from a script: press now, release (and click) later.
    void ScriptPress() override;
    void ScriptRelease() override;

    void OnCreate() override;
    void OnDestroy() override;

    // --- Called by UISystem ---
    void BeginPress(double now);
    void UpdateHeld(bool inside, double now);
    void EndPress(bool inside);
    void CancelPress();

private:
    struct Subscriber {
        Handler fn;
        std::weak_ptr<bool> owner;
        bool owned = false;
    };
    void Deliver(const char* what, const std::string& method, std::vector<Subscriber>& subs);
    void ShowPressed(bool on);

    std::vector<Subscriber> onPress_, onRelease_, onClick_, onRepeat_;
    bool pressed_ = false;
    bool showingPressed_ = false;
    std::string normalSprite_;
    double nextRepeat_ = 0;
    unsigned long long creationIndex_ = 0;
};

// Routes the pointer and the touches to buttons once a frame, after input. The pointer is
// finger kPointerFinger, a script's tap kScriptFinger; touches keep their own ids.
class UISystem : public EngineSystem {
public:
    static constexpr int kPointerFinger = -1;
    static constexpr int kScriptFinger = -2;

    int Order() const override { return -50; }
    void AfterInput(Engine& engine) override;

    // True while the pointer or a finger that went down on a button is held, and in the
    // frame it is lifted, so game input can ignore it.
    bool PointerOverUI() const;
    bool FingerOnUI(int fingerId) const;
    // The front-most active, enabled button under a screen point, or null.
    Button* ButtonAt(Engine& engine, Vec2 screenPx) const;
    // The button a finger holds, or null.
    Button* HeldBy(int fingerId) const;

    // Used by Button for script taps.
    bool ScriptPress(Engine& engine, Button* b);
    void ScriptRelease(Engine& engine, Button* b);

private:
    struct Finger {
        int id = 0;
        Weak<Button> button;
        bool onUI = false;   // went down on a button
        bool ended = false;  // lifted this frame; forgotten next frame
        bool scripted = false;
    };
    Finger* Find(int id);
    const Finger* Find(int id) const;
    void Down(Engine& engine, int id, Vec2 screen);
    void Held(Engine& engine, int id, Vec2 screen);
    void Up(Engine& engine, int id, Vec2 screen, bool cancelled);

    std::vector<Finger> fingers_;
};

}  // namespace darts
