#pragma once
// Tells flicks of the primary pointer (the first touch or the mouse) and their direction,
// as the keys of a numeric keypad give them: 8 up, 2 down, 4 left, 6 right, 5 none. A press
// may become a flick for 0.4 s; a release after that is never one.
#include "core/singleton.h"
#include "platform/math.h"

namespace darts {

class FlickManager : public Singleton<FlickManager> {
public:
    static constexpr float FLICK_LENGTH = 30.0f;
    static constexpr double FLICK_TIME = 0.4;
    static constexpr double CLICK_TIME = 0.2;

    void OnUpdate() override;
    void Expose(Messages& m) override;

    // Reads and clears.
    bool IsFlick();
    void FlickOff();
    bool IsFlickUsable() const { return isFlickUsable; }
    void ClickOn();
    bool IsClick() const { return isClick; }
    void ClickOff() { isClick = false; }
    int Direction() const { return direction; }

    // The direction of a release, from the press and release points (screen pixels).
    static int DirectionOf(Vec2 from, Vec2 to);

private:
    bool isFlickUsable = false;
    bool isClick = false;
    Vec3 touchStartPos;
    Vec3 touchEndPos;
    int direction = 0;
    bool isFlick = false;
};

}  // namespace darts
