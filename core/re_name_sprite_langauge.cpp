/*
 * Reads the sprite's name at start and sets it back with the matches replaced.
 */
#include "core/re_name_sprite_langauge.h"

#include "core/language_manager.h"
#include "platform/ui/sprite.h"

namespace darts {

void ReNameSpriteLangauge::OnStart() {
    auto* sprite = Object().GetComponent<Sprite>();
    if (!sprite) return;
    std::string name = sprite->SpriteName();
    // An empty search text matches everywhere, so the loop would never end.
    if (!LanguageManager::SystemIsJapanese() && !replaceBefore.empty()) {
        // The search resumes behind the inserted text.
        for (size_t at = name.find(replaceBefore); at != std::string::npos;
             at = name.find(replaceBefore, at + replaceAfter.size()))
            name.replace(at, replaceBefore.size(), replaceAfter);
    }
    sprite->SetSprite(name);
}

}  // namespace darts
