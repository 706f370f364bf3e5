/*
 * Turns window mouse points and normalised touches into drawable pixels, and routes presses to
 * Input as one pointer plus numbered touches. BeginFrame has to run before a frame's events,
 * because the frame count it advances decides when a lifted touch's id is free again. A press
 * claims the pointer if neither mouse nor finger holds it; further fingers get an id from
 * FingerIds. Moves and lifts then look up which route the finger took.
 */
#include "platform/backend/gl/input_mapping.h"

#include <algorithm>

#include "platform/input.h"

namespace darts {

Vec2 WindowPointToPixels(int x, int y, PixelSize window, PixelSize drawable) {
    float sx = window.width > 0 ? float(drawable.width) / float(window.width) : 1;
    float sy = window.height > 0 ? float(drawable.height) / float(window.height) : 1;
    // The row is flipped before scaling: with a 600 high window on a 1200 high drawable, y = 599
    // gives 0 and y = 0 gives 1198.
    return {float(x) * sx, float(window.height - 1 - y) * sy};
}

Vec2 FingerToPixels(float nx, float ny, PixelSize drawable) {
    // X11 normalises by (size - 1), so this is exact there; elsewhere it is within a pixel.
    float right = float(std::max(drawable.width - 1, 0));
    float top = float(std::max(drawable.height - 1, 0));
    return {nx * right, (1.0f - ny) * top};
}

PixelBand PlayBand(PixelSize drawable) {
    PixelBand band{0, 0, drawable.width, drawable.height};
    // Compared in integers: 3 w < 4 h is "narrower than 4:3" without rounding.
    if (drawable.width > 0 && 3 * drawable.width < 4 * drawable.height) {
        // A 900x1600 drawable gives 2700 < 6400, so a band 675 high at y = 462. The floor of 1
        // matters at width 1, where 3 / 4 is 0.
        band.height = std::max(1, drawable.width * 3 / 4);
        band.y = (drawable.height - band.height) / 2;
    }
    return band;
}

void FingerIds::BeginFrame() {
    ++frame_;
    // An id lifted in frame 5 is freed here as frame 6 starts; if its touch also began in frame 5,
    // until is 7 and it stays taken through frame 6.
    std::erase_if(held_, [&](const Held& h) { return h.until <= frame_; });
}

bool FingerIds::Taken(int id) const {
    for (const auto& d : down_)
        if (d.id == id) return true;
    for (const auto& h : held_)
        if (h.id == id) return true;
    return false;
}

int FingerIds::Down(long long touch, long long finger) {
    if (int id = Find(touch, finger); id >= 0) return id;
    int id = 0;
    while (Taken(id)) ++id;
    down_.push_back({touch, finger, id, frame_});
    return id;
}

int FingerIds::Find(long long touch, long long finger) const {
    for (const auto& d : down_)
        if (d.touch == touch && d.finger == finger) return d.id;
    return -1;
}

int FingerIds::Up(long long touch, long long finger) {
    auto it = std::find_if(down_.begin(), down_.end(), [&](const Pressed& d) {
        return d.touch == touch && d.finger == finger;
    });
    if (it == down_.end()) return -1;
    int id = it->id;
    // Input shows a touch that ended one frame later, or two if it also began this frame.
    held_.push_back({id, frame_ + (it->frame == frame_ ? 2 : 1)});
    down_.erase(it);
    return id;
}

bool PointerAndFingers::MouseDown(Input& in, Vec2 p) {
    // A dropped press leaves mouseHeld_ false, so the matching MouseUp is ignored too and can't
    // release the finger's pointer.
    if (pointerFinger_) return false;
    mouseHeld_ = true;
    in.PointerDown(p);
    return true;
}

void PointerAndFingers::MouseMove(Input& in, Vec2 p) {
    in.PointerMove(p);
}

bool PointerAndFingers::MouseUp(Input& in, Vec2 p) {
    if (!mouseHeld_) return false;
    mouseHeld_ = false;
    in.PointerMove(p);
    in.PointerUp();
    return true;
}

void PointerAndFingers::FingerDown(Input& in, long long touch, long long finger, Vec2 p) {
    if (pointerFinger_ == std::pair{touch, finger}) return;
    // A finger already down as a touch stays one even if the pointer has come free since;
    // otherwise its id would stay taken after the lift.
    if (!pointerFinger_ && !mouseHeld_ && fingers_.Find(touch, finger) < 0) {
        pointerFinger_ = {touch, finger};
        in.PointerDown(p);
        return;
    }
    in.FingerDown(fingers_.Down(touch, finger), p);
}

void PointerAndFingers::FingerMove(Input& in, long long touch, long long finger, Vec2 p) {
    if (pointerFinger_ == std::pair{touch, finger})
        in.PointerMove(p);
    else if (int id = fingers_.Find(touch, finger); id >= 0)
        in.FingerMove(id, p);
}

void PointerAndFingers::FingerUp(Input& in, long long touch, long long finger, Vec2 p,
                                 bool cancelled) {
    if (pointerFinger_ == std::pair{touch, finger}) {
        pointerFinger_.reset();
        in.PointerMove(p);
        in.PointerUp();
    } else if (int id = fingers_.Up(touch, finger); id >= 0) {
        in.FingerMove(id, p);
        if (cancelled)
            in.FingerCancel(id);
        else
            in.FingerUp(id);
    }
}

}  // namespace darts
