#pragma once
// The parts the pixel-perfect screens (the match overlay, its pause and result windows, the
// tutorial) are built from: elements that scale with the screen, named in the system's
// language, and the component that scales the hidden ones before the first frame.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class AutoScaleSprite;

// Scales its screen's elements when the screen starts, once the screen's factors are known,
// so that showing a hidden one later never scales it a second time.
class ScreenScaler : public Component {
public:
    std::vector<Weak<AutoScaleSprite>> elements;
    void OnStart() override;
};

// The sprite in the system's language: a "_jp" name becomes "_en" in an English game, so an
// element shown before its first start is never drawn once in Japanese (loading that atlas).
std::string InSystemLanguage(std::string sprite);

// An element or a part of one, at pos under parent: a sprite (an empty name gives an empty
// sprite, or none when withEmptySprite is false) that scales with the screen through scaler
// and follows a language change; a part follows its element as one layout.
GameObject* AddScreenElement(Engine& e, ScreenScaler* scaler, GameObject* parent,
                             const std::string& name, const std::string& sprite, Vec3 pos,
                             bool active = true, bool withEmptySprite = true);
// A plain group to show and hide parts together.
GameObject* AddScreenGroup(Engine& e, GameObject* parent, const std::string& name, Vec3 pos,
                           bool active = true);

// The root of a screen laid out in design pixels under one scaled root: centred on the
// interface camera's picture at z, and, under a pixel-perfect camera, sized by the smaller
// screen / design factor and kept so through size changes (ScreenCentre).
GameObject* AddDesignScreenRoot(Engine& e, const std::string& name, float z);
// Such a root for a screen over the scene: a cover dimmed to dimAlpha that takes every touch
// meant for the scene below, and the navy window on it.
GameObject* AddModalScreenRoot(Engine& e, const std::string& name, float z, float dimAlpha);
// A touch button at pos with its pressed picture and the button sounds, calling method on
// target by name.
GameObject* AddSoundButton(Engine& e, GameObject* parent, const std::string& name,
                           const std::string& sprite, const std::string& pressed, Vec3 pos,
                           GameObject* target, const std::string& method);

}  // namespace darts
