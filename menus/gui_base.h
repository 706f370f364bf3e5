#pragma once
// The small base of the course mode's screens: shows or hides one screen object and lets a
// subclass react when it opens or closes.
#include <functional>

#include "platform/component.h"

namespace darts {

class GUIBase : public Component {
public:
    // The scene object of the screen.
    Weak<GameObject> GUI;

    // Shows a hidden screen, then OpenStart and the "OPEN <name>" line; a shown one is left.
    void Open();
    // Hides a shown screen, then CloseStart and the "CLOSE <name>" line; a hidden one is left.
    void Close();
    virtual void OpenStart() {}
    virtual void CloseStart() {}
    // Asks the course mode's screen manager to switch to this screen.
    virtual void ChangeGUIMySelf();

    // The course mode's screen manager sets this while it lives.
    static std::function<void(GUIBase&)>& ScreenSwitcher();
};

}  // namespace darts
