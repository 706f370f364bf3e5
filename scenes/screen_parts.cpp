#include "scenes/screen_parts.h"

#include "core/auto_scale.h"
#include "core/language_manager.h"
#include "core/re_name_sprite_langauge.h"
#include "platform/engine.h"
#include "platform/ui/sprite.h"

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

}  // namespace darts
