#include "scenes/scene_managers.h"

#include "core/persistent_managers.h"

namespace darts {

void AddSceneManagers(Engine& engine) {
    AddPersistentManagers(engine);
}

}  // namespace darts
