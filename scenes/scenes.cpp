#include "scenes/scenes.h"

#include "scenes/art/art_preview.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
    RegisterStartScene(engine);
    RegisterArtPreview(engine);
}

const char* FirstSceneName() { return "Start"; }

}  // namespace darts
