#include "scenes/screen_parts.h"

#include <algorithm>

#include "core/auto_scale.h"
#include "core/language_manager.h"
#include "core/re_name_sprite_langauge.h"
#include "platform/engine.h"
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
    Vec3 centre{kDesignW / 2, kDesignH / 2, z};
    float scale = 1;
    const bool pixelPerfect = camera->scaleMode == UICamera::ScaleMode::PixelPerfect;
    if (pixelPerfect) {
        Vec2 screen = camera->ActualResolution();
        if (screen.x >= 1 && screen.y >= 1) {
            scale = std::min(screen.x / kDesignW, screen.y / kDesignH);
            centre = {screen.x / 2, screen.y / 2, z};
        }
    }
    root->GetTransform().SetLocalPosition(centre);
    root->GetTransform().SetLocalScale({scale, scale, 1});
    if (pixelPerfect) root->AddComponent<ScreenCentre>()->uniformScale = true;
    return root;
}

}  // namespace darts
