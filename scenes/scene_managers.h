#pragma once
// The managers every scene of the game adds: the persistent ones of core/ and those of the
// layers above it (the social service), which core/ cannot name.
namespace darts {

class Engine;

// Call it from a scene builder in place of AddPersistentManagers.
void AddSceneManagers(Engine& engine);

}  // namespace darts
