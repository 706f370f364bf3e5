/*
 * Switches a screen through its scene object's own active flag, and calls the subclass hook after
 * the flag has changed. ChangeGUIMySelf hands the screen to a shared callback instead of opening
 * it directly.
 */
#include "menus/gui_base.h"

#include "platform/log.h"

namespace darts {

void GUIBase::Open() {
    GameObject* gui = GUI.Get();
    if (!gui || gui->ActiveSelf()) return;
    gui->SetActive(true);
    OpenStart();
    Log::Info("OPEN " + Name());
}

void GUIBase::Close() {
    GameObject* gui = GUI.Get();
    if (!gui || !gui->ActiveSelf()) return;
    gui->SetActive(false);
    CloseStart();
    Log::Info("CLOSE " + Name());
}

void GUIBase::ChangeGUIMySelf() {
    if (auto& switcher = ScreenSwitcher()) {
        switcher(*this);
        return;
    }
    Log::Error("GUIBase: no screen manager to switch to " + Name());
}

// Returns a reference to one shared static, so assigning to the result installs the switcher for
// all screens.
std::function<void(GUIBase&)>& GUIBase::ScreenSwitcher() {
    static std::function<void(GUIBase&)> switcher;
    return switcher;
}

}  // namespace darts
