/*
 * Makes the game's scenes loadable by running one registration function after another, and names
 * the starting scene, which has to match a name registered by one of them.
 */
#include "scenes/scenes.h"

#include "menus/back_key_script.h"
#include "scenes/art/art_preview.h"
#include "scenes/match_scene.h"
#include "scenes/social_screens.h"
#include "scenes/tutorial_scene.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
    RegisterTitleScene(engine);
    RegisterStageSelectScene(engine);
    RegisterArtPreview(engine);
    RegisterMatchScenes(engine);
    RegisterSocialScreens(engine);
    RegisterTutorialScenes(engine);
    RegisterBackKeyScript();
    RegisterCourseScenes(engine);
}

const char* FirstSceneName() {
    return "Title";
}

}  // namespace darts
