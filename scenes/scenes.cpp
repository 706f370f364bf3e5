#include "scenes/scenes.h"

#include "scenes/art/art_preview.h"
#include "scenes/match_scene.h"
#include "scenes/tutorial_scene.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
    RegisterStartScene(engine);
    RegisterArtPreview(engine);
    RegisterMatchScenes(engine);
    RegisterTutorialScenes(engine);
}

const char* FirstSceneName() {
    return "Start";
}

}  // namespace darts
