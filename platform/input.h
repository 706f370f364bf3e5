#pragma once
// Touch and pointer input as the game reads it: positions in pixels from the lower left
// corner, touch phases computed per frame, the screen size, and the back key. A position fed
// in that is not a number is ignored, and a finite one is kept within a screen's breadth of
// the screen, so nothing a device or script reports can carry the game off to infinity.
#include <vector>

#include "platform/math.h"

namespace darts {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- What the game reads ---
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return int(touches_.size()); }
    const Touch* GetTouch(int index) const;
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressed() const { return pointerPressed_; }    // went down this frame
    bool PointerReleased() const { return pointerReleased_; }  // went up this frame
    bool BackPressed() const { return backPressed_; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // --- What a backend or script feeds in, between BeginFrame and EndFrame ---
    void BeginFrame();
    void PointerDown(Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp();
    void FingerDown(int id, Vec2 p);
    void FingerMove(int id, Vec2 p);
    void FingerUp(int id);
    void FingerCancel(int id);
    void PressBack() { backPressed_ = true; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    void EndFrame();

    // Where a fed position is kept: a screen beyond each edge, room for a drag or flick that
    // leaves the window while the button is held.
    Vec2 Sane(Vec2 p) const;
    static bool Finite(Vec2 p);

private:
    struct Finger {
        int id;
        Vec2 pos;
        Vec2 lastReported;
        bool down;      // still touching
        bool reported;  // Began already shown
        bool cancelled;
        bool releaseQueued;  // lifted in the frame it began: show Ended next frame
    };
    Finger* FindFinger(int id);

    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool pointerUpQueued_ = false;
    bool backPressed_ = false;
    bool multiTouch_ = false;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace darts
