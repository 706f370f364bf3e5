/*
 * Adds the persistent managers, then a social manager that is given BuildSocialScreen as its way
 * to open a screen over the running scene.
 */
#include "scenes/scene_managers.h"

#include "core/persistent_managers.h"
#include "platform/engine.h"
#include "scenes/social_screens.h"
#include "services/social_manager.h"

namespace darts {

void AddSceneManagers(Engine& engine) {
    AddPersistentManagers(engine);
    engine.BeginBuild();
    auto* social = engine.CreateObject("SocialManager")->AddComponent<SocialManager>();
    social->openScreen = &BuildSocialScreen;
    engine.EndBuild();
}

}  // namespace darts
