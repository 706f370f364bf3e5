#include "scenes/scenes.h"

#include "scenes/art/art_preview.h"
#include "scenes/match_scene.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
    RegisterTitleScene(engine);
    RegisterStageSelectScene(engine);
    RegisterArtPreview(engine);
    RegisterMatchScenes(engine);
    RegisterCourseScenes(engine);
}

const char* FirstSceneName() {
    return "Title";
}

}  // namespace darts
