/*
 * Turns pointer and finger events fed in between BeginFrame and EndFrame into input state that
 * holds for one frame. The pointer feeds work on flags directly, while the finger feeds only alter
 * records in fingers_, from which EndFrame builds the touch list. BeginFrame has to come first,
 * since it clears the one-frame flags and drops finished fingers.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace darts {

// The result points into touches_, which EndFrame rebuilds, so it must not be kept past the frame.
const Touch* Input::GetTouch(int index) const {
    if (index < 0 || index >= int(touches_.size())) return nullptr;
    return &touches_[index];
}

Input::Finger* Input::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::BeginFrame() {
    pointerPressed_ = false;
    pointerReleased_ = false;
    backPressed_ = false;
    // A press and release inside one frame still shows as a press, then a release.
    if (pointerUpQueued_) {
        pointerUpQueued_ = false;
        pointerHeld_ = false;
        pointerReleased_ = true;
    }
    // Fingers that ended last frame are gone now.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) {
                                      // A finger lifted before it was ever shown still has
                                      // releaseQueued set, so it survives this pass and EndFrame
                                      // can report its end.
                                      return (!f.down && f.reported && !f.releaseQueued) ||
                                             f.cancelled;
                                  }),
                   fingers_.end());
}

bool Input::Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Vec2 Input::Sane(Vec2 p) const {
    // A size below 1 counts as 1, since std::clamp needs its lower bound no higher than its upper
    // one. A width of 1280 keeps x within -1280 to 2560.
    float w = float(std::max(screenWidth_, 1)), h = float(std::max(screenHeight_, 1));
    return {std::clamp(p.x, -w, 2 * w), std::clamp(p.y, -h, 2 * h)};
}

void Input::PointerDown(Vec2 p) {
    // A press without a usable position still presses, where the pointer last was.
    if (Finite(p)) pointer_ = Sane(p);
    if (!pointerHeld_) pointerPressed_ = true;
    pointerHeld_ = true;
}

void Input::PointerMove(Vec2 p) {
    if (Finite(p)) pointer_ = Sane(p);
}

void Input::PointerUp() {
    if (!pointerHeld_) return;
    // The press belongs to this frame, so the pointer stays held and the next BeginFrame turns the
    // queued lift into a release.
    if (pointerPressed_) {
        pointerUpQueued_ = true;
        return;
    }
    pointerHeld_ = false;
    pointerReleased_ = true;
}

void Input::FingerDown(int id, Vec2 p) {
    // A new finger needs a place to begin; one already down keeps its last place.
    if (!Finite(p)) {
        if (Finger* f = FindFinger(id)) f->down = true;
        return;
    }
    p = Sane(p);
    if (Finger* f = FindFinger(id)) {
        f->pos = p;
        f->down = true;
        return;
    }
    fingers_.push_back({id, p, p, true, false, false, false});
}

void Input::FingerMove(int id, Vec2 p) {
    if (!Finite(p)) return;
    if (Finger* f = FindFinger(id)) f->pos = Sane(p);
}

void Input::FingerUp(int id) {
    Finger* f = FindFinger(id);
    if (!f || !f->down) return;
    f->down = false;
    if (!f->reported) f->releaseQueued = true;
}

void Input::FingerCancel(int id) {
    if (Finger* f = FindFinger(id)) {
        f->down = false;
        f->cancelled = true;
    }
}

void Input::EndFrame() {
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        // Tested first, so even a finger already lifted shows Began for one frame.
        if (!f.reported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            f.reported = true;
        } else if (f.cancelled) {
            t.phase = TouchPhase::Canceled;
            t.deltaPosition = f.pos - f.lastReported;
        } else if (f.releaseQueued || !f.down) {
            f.releaseQueued = false;
            f.down = false;
            t.phase = TouchPhase::Ended;
            t.deltaPosition = f.pos - f.lastReported;
        } else {
            // Measured from the last reported place, so moves from 100 to 110 to 130 within a
            // frame give one delta of 30.
            t.deltaPosition = f.pos - f.lastReported;
            t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved
                                                                         : TouchPhase::Stationary;
        }
        f.lastReported = f.pos;
        touches_.push_back(t);
        // With multi-touch off only the oldest finger is shown. Those behind it stay unreported,
        // so the next gets its Began once the first is gone.
        if (!multiTouch_ && touches_.size() == 1) break;
    }
}

}  // namespace darts
