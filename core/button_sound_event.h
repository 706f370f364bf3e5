#pragma once
// Plays the configured effects when a button is pressed and released.
#include <string>

#include "platform/component.h"

namespace darts {

class Button;

class ButtonSoundEvent : public Component {
public:
    // The button listened to; the one on this object when not configured.
    Weak<Button> parent;
    std::string buttonDownSoundName;  // empty: silent
    std::string buttonUpSoundName;

    void OnStart() override;
    // Subscribes to the button now (once): a button that may be pressed in the very frame it
    // is first shown, before its components start, is configured and then calls this.
    void Listen();

private:
    void Play(const std::string& name);
    bool listening_ = false;
};

}  // namespace darts
