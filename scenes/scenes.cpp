#include "scenes/scenes.h"

#include "menus/back_key_script.h"
#include "scenes/art/art_preview.h"
#include "scenes/match_scene.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
    RegisterStartScene(engine);
    RegisterArtPreview(engine);
    RegisterMatchScenes(engine);
    RegisterBackKeyScript();
}

const char* FirstSceneName() {
    return "Start";
}

}  // namespace darts
