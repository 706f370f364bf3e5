#include "scenes/scene_managers.h"

#include "core/persistent_managers.h"
#include "platform/engine.h"
#include "services/social_manager.h"

namespace darts {

void AddSceneManagers(Engine& engine) {
    AddPersistentManagers(engine);
    engine.BeginBuild();
    engine.CreateObject("SocialManager")->AddComponent<SocialManager>();
    engine.EndBuild();
}

}  // namespace darts
