/*
 * Makes the objects screens are put together from, in two ways that scale differently. Parts from
 * AddScreenElement each carry their own scaling and are listed in a ScreenScaler, which scales
 * them in one pass when it starts. A root from AddDesignScreenRoot is scaled itself instead, so
 * its children stay in design pixels; AddModalScreenRoot puts a cover and a window on such a root,
 * and AddSoundButton makes plain buttons without scaling of their own.
 */
#include "scenes/screen_parts.h"

#include <algorithm>

#include "core/auto_scale.h"
#include "core/button_sound_event.h"
#include "core/language_manager.h"
#include "core/re_name_sprite_langauge.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"

namespace darts {

namespace {

bool IsJapaneseVariant(const std::string& sprite) {
    return sprite.size() > 3 && sprite.compare(sprite.size() - 3, 3, "_jp") == 0;
}

}  // namespace

void ScreenScaler::OnStart() {
    for (Weak<AutoScaleSprite>& e : elements) {
        // The list holds weak references, so an element destroyed before the start is skipped.
        if (e) e->Scaling();
    }
}

std::string InSystemLanguage(std::string sprite) {
    if (IsJapaneseVariant(sprite) && !LanguageManager::SystemIsJapanese())
        sprite.replace(sprite.size() - 3, 3, "_en");
    return sprite;
}

GameObject* AddScreenElement(Engine& e, ScreenScaler* scaler, GameObject* parent,
                             const std::string& name, const std::string& sprite, Vec3 pos,
                             bool active, bool withEmptySprite) {
    GameObject* o = AddScreenGroup(e, parent, name, pos, active);
    if (!sprite.empty() || withEmptySprite) o->AddComponent<Sprite>(InSystemLanguage(sprite));
    auto* scaling = o->AddComponent<AutoScaleSprite>();
    if (scaler) scaler->elements.push_back(scaling);
    // Looks at the name as given, so an element shown in English still follows a later language
    // change.
    if (IsJapaneseVariant(sprite)) o->AddComponent<ReNameSpriteLangauge>();
    return o;
}

GameObject* AddScreenGroup(Engine& e, GameObject* parent, const std::string& name, Vec3 pos,
                           bool active) {
    GameObject* o = e.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(pos);
    o->SetActive(active);
    return o;
}

GameObject* AddDesignScreenRoot(Engine& e, const std::string& name, float z) {
    constexpr float kDesignW = 1280, kDesignH = 720;
    UICamera* camera = UICamera::Main();
    if (!camera) camera = e.CreateObject("GUICamera")->AddComponent<UICamera>();
    GameObject* root = e.CreateObject(name);
    // Under a camera that is not pixel-perfect these defaults stand: the root sits at 640, 360
    // with scale 1.
    Vec3 centre{kDesignW / 2, kDesignH / 2, z};
    float scale = 1;
    const bool pixelPerfect = camera->scaleMode == UICamera::ScaleMode::PixelPerfect;
    if (pixelPerfect) {
        Vec2 screen = camera->ActualResolution();
        if (screen.x >= 1 && screen.y >= 1) {
            // A 1920 x 1080 picture gives scale 1.5 and centre 960, 540; 1024 x 768 gives 0.8 and
            // 512, 384. A size below one pixel keeps the defaults, so the scale never becomes 0.
            scale = std::min(screen.x / kDesignW, screen.y / kDesignH);
            centre = {screen.x / 2, screen.y / 2, z};
        }
    }
    root->GetTransform().SetLocalPosition(centre);
    root->GetTransform().SetLocalScale({scale, scale, 1});
    // Added just in this mode, as in the others the fixed centre and scale must stay as set.
    if (pixelPerfect) root->AddComponent<ScreenCentre>()->uniformScale = true;
    return root;
}

namespace {

GameObject* AddAt(Engine& e, GameObject* parent, const std::string& name, const std::string& sprite,
                  Vec3 pos) {
    GameObject* o = e.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(pos);
    if (!sprite.empty()) o->AddComponent<Sprite>(sprite);
    return o;
}

}  // namespace

GameObject* AddModalScreenRoot(Engine& e, const std::string& name, float z, float dimAlpha) {
    GameObject* root = AddDesignScreenRoot(e, name, z);
    GameObject* cover = AddAt(e, root, "Cover", "px_white", {0, 0, 0});
    // Not null, because AddAt adds a sprite whenever the name is not empty.
    auto* dim = cover->GetComponent<Sprite>();
    dim->SetColor(Color(0.02f, 0.03f, 0.06f, dimAlpha));
    dim->SetScale({600, 400, 1});  // far past any screen's edges
    // No target or method is set: the button is there to take touches, not to act on them.
    cover->AddComponent<Button>();
    // Local z -1 brings the window in front of the cover at 0.
    AddAt(e, root, "Window", "window_navy_l", {0, 0, -1});
    return root;
}

GameObject* AddSoundButton(Engine& e, GameObject* parent, const std::string& name,
                           const std::string& sprite, const std::string& pressed, Vec3 pos,
                           GameObject* target, const std::string& method) {
    GameObject* o = AddAt(e, parent, name, sprite, pos);
    auto* b = o->AddComponent<Button>();
    b->pressedSprite = pressed;
    // May be null with an empty method when the caller attaches its own handler through OnClick.
    b->target = target;
    b->clickMethod = method;
    auto* sound = o->AddComponent<ButtonSoundEvent>();
    sound->buttonDownSoundName = "ButtonDown";
    sound->buttonUpSoundName = "ButtonUp";
    return o;
}

}  // namespace darts
