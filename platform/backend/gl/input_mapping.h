#pragma once
// Where the window's mouse points and touches land in the picture the game sees, and the
// small ids its touches carry. Pure, so both can be checked without a window or a
// high-DPI screen.
#include <optional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace darts {

struct PixelSize {
    int width = 0, height = 0;
};

// A mouse point (window units from the top left) to drawable pixels from the lower left: the
// lower-left corner of the patch of pixels the point covers, so a 1:1 window gives (x, H-1-y)
// and a high-DPI one scales by the drawable/window ratio. An empty window leaves it unscaled.
Vec2 WindowPointToPixels(int x, int y, PixelSize window, PixelSize drawable);

// A touch (0..1 across the window from its top left, as SDL gives it) to drawable pixels from
// the lower left. 0 and 1 are the first and the last pixel, as the mouse sees them; a touch
// that went past an edge keeps going past it.
Vec2 FingerToPixels(float nx, float ny, PixelSize drawable);

// The part of the drawable the game plays in, from the lower left. A window narrower than
// 4:3 (a phone held upright) gets a centred 4:3 band with black above and below, since the
// room and its interface are laid out for landscape; any wider window is used whole.
struct PixelBand {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelBand PlayBand(PixelSize drawable);

// Gives SDL's fingers small ids, the lowest free one from 0. A lifted finger's id is held
// back until Input has shown its touch ending, so a new finger in the same frame never takes
// over the old touch.
class FingerIds {
public:
    // Once per frame, before that frame's events.
    void BeginFrame();
    // The id of a finger going down (its old id if it is already down).
    int Down(long long touch, long long finger);
    // The id of a finger that is down; -1 for one never seen going down.
    int Find(long long touch, long long finger) const;
    // The id of a finger being lifted, or -1; the finger is forgotten.
    int Up(long long touch, long long finger);

private:
    struct Pressed {
        long long touch, finger;
        int id;
        long long frame;  // the frame it went down in
    };
    struct Held {
        int id;
        long long until;  // the first frame it may be given again
    };
    bool Taken(int id) const;

    std::vector<Pressed> down_;
    std::vector<Held> held_;
    long long frame_ = 0;
};

class Input;

// Hands a window's mouse and fingers to Input. The first finger on the screen drives the
// pointer, as the mouse does (the game aims, throws and scrolls with the pointer); fingers
// put down beside it, or while the mouse is held, are touches with small ids.
class PointerAndFingers {
public:
    // Once per frame, before that frame's events.
    void BeginFrame() { fingers_.BeginFrame(); }
    // False when the press was dropped, a finger holding the pointer already.
    bool MouseDown(Input& in, Vec2 p);
    void MouseMove(Input& in, Vec2 p);
    // False when the mouse was not held (its press was dropped or came before the window).
    bool MouseUp(Input& in, Vec2 p);
    void FingerDown(Input& in, long long touch, long long finger, Vec2 p);
    void FingerMove(Input& in, long long touch, long long finger, Vec2 p);
    // A cancelled finger lets go of the pointer as a lifted one does; as a touch it is
    // shown cancelled.
    void FingerUp(Input& in, long long touch, long long finger, Vec2 p, bool cancelled = false);
    bool MouseHeld() const { return mouseHeld_; }

private:
    FingerIds fingers_;
    bool mouseHeld_ = false;
    std::optional<std::pair<long long, long long>> pointerFinger_;
};

}  // namespace darts
