#pragma once
// The social service's screens as the game draws them: built into the running scene when the
// service opens one, and a small scene that opens them the way the menu's buttons do.
#include "services/social_manager.h"

namespace darts {

class Engine;

// Builds the leaderboard or the achievement screen over the current scene.
void BuildSocialScreen(Engine& engine, SocialManager::Screen screen);
// Registers "SocialPreview": the two service buttons over the bar, signed in at its start.
void RegisterSocialScreens(Engine& engine);

}  // namespace darts
