/*
 * Turns a press, hold and release of the pointer into a direction and a flick flag for others to
 * poll, and emits a "flick" event on release. A press opens a window that the delayed FlickOff
 * closes, after which a release gives direction 5.
 */
#include "tutorial/flick_manager.h"

#include <cmath>

#include "platform/engine.h"

namespace darts {

void FlickManager::Expose(Messages& m) {
    m.Add("FlickOff", &FlickManager::FlickOff);
    m.Add("ClickOff", &FlickManager::ClickOff);
}

int FlickManager::DirectionOf(Vec2 from, Vec2 to) {
    float dx = std::fabs(to.x - from.x), dy = std::fabs(to.y - from.y);
    // The longer axis wins: a move of (10, -40) is mostly vertical and falls, so it gives 2. An
    // exact diagonal or no movement gives 5.
    if (dy < dx) return to.x > from.x ? 6 : 4;
    if (dy > dx) return to.y > from.y ? 8 : 2;
    return 5;
}

void FlickManager::OnUpdate() {
    const Input& input = GetEngine().GetInput();
    Vec2 p = input.PointerPosition();
    Vec3 here(p.x, p.y, 0);
    if (input.PointerPressed()) {
        isFlickUsable = true;
        touchStartPos = here;
        // An earlier press's timer would otherwise close this press's window too soon.
        CancelInvoke("FlickOff");
        Invoke("FlickOff", FLICK_TIME);
    }
    if (input.PointerHeld()) {
        touchEndPos = here;
        if (touchEndPos.x != touchStartPos.x || touchEndPos.y != touchStartPos.y) isClick = false;
    }
    if (input.PointerReleased()) {
        touchEndPos = here;
        if (!isFlickUsable) {
            direction = 5;
        } else {
            Vec2 from(touchStartPos.x, touchStartPos.y);
            float dx = touchEndPos.x - from.x, dy = touchEndPos.y - from.y;
            if (std::sqrt(dx * dx + dy * dy) >= FLICK_LENGTH) isFlick = true;
            direction = DirectionOf(from, p);
            if (direction == 5) isFlickUsable = false;
        }
        GetEngine().Events().Emit("flick").Int("direction", direction).Bool("flick", isFlick);
    }
}

bool FlickManager::IsFlick() {
    // Clearing on read means that one flick is handed to one caller.
    bool was = isFlick;
    isFlick = false;
    return was;
}

void FlickManager::FlickOff() {
    direction = 5;
    isFlickUsable = false;
}

void FlickManager::ClickOn() {
    isClick = true;
    CancelInvoke("ClickOff");
    Invoke("ClickOff", CLICK_TIME);
}

}  // namespace darts
