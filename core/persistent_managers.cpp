#include "core/persistent_managers.h"

#include "core/app_info.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/game_system.h"
#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"

namespace darts {

void AddPersistentManagers(Engine& engine) {
    engine.BeginBuild();

    // The sound player and the screen factors come first so that the game state finds both
    // ready when it hands over the saved volumes.
    auto* sound = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->LoadRegistry();

    engine.CreateObject("AppInfo")->AddComponent<AppInfo>();

    GameObject* fadeObject = engine.CreateObject("Fade");
    auto* fade = fadeObject->AddComponent<Fade>();
    // The fade draws with its own interface camera, last of all and only its own layer, so
    // it covers every screen and never takes a button's touches.
    auto* camera = engine.CreateObject("FadeCamera", fadeObject)->AddComponent<UICamera>();
    camera->depth = 1000;
    camera->cullingMask = layers::Bit(Fade::FilterLayer);
    GameObject* filter = engine.CreateObject("Filter", fadeObject);
    filter->SetLayer(Fade::FilterLayer);
    // A white square tinted black, large enough for any screen shape around the design.
    auto* sprite = filter->AddComponent<Sprite>("px_white");
    sprite->SetColor(Color(0, 0, 0, 0));
    sprite->SetScale({1000, 1000, 1});
    filter->GetTransform().SetLocalPosition({640, 360, -900});
    filter->SetActive(false);
    fade->filter = filter;

    GameObject* root = engine.CreateObject("GameSystem");
    root->AddComponent<GameSystem>();
    root->AddComponent<LanguageManager>();

    // A new installation starts with everything cleared, both volumes at 100 and one star
    // count per class.
    auto* game = engine.CreateObject("Game")->AddComponent<Game>();
    game->saveData = SaveData();

    engine.EndBuild();
}

}  // namespace darts
