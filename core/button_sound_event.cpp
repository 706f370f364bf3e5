/*
 * Ties a button's press and release to two named effects, and removes itself from its object when
 * it finds no button.
 */
#include "core/button_sound_event.h"

#include "core/sound_manager.h"
#include "platform/ui/button.h"

namespace darts {

void ButtonSoundEvent::OnStart() {
    Listen();
}

void ButtonSoundEvent::Listen() {
    // An early Listen call turns the later one from OnStart into a no-op, so each effect is
    // subscribed once.
    if (listening_) return;
    Button* button = parent.Get();
    if (!button) button = Object().GetComponent<Button>();
    if (!button) {
        DestroyComponent(this);
        return;
    }
    parent = button;
    listening_ = true;
    button->OnPress([this] { Play(buttonDownSoundName); }, this);
    button->OnRelease([this] { Play(buttonUpSoundName); }, this);
}

void ButtonSoundEvent::Play(const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(name, 1);
}

}  // namespace darts
