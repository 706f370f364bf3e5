#include "scenes/scenes.h"

namespace darts {

void RegisterGameScenes(Engine& engine) {
    RegisterEngineDemo(engine);
}

const char* FirstSceneName() { return "EngineDemo"; }

}  // namespace darts
