#pragma once
// The managers that live for the whole run. Every scene the game can start in adds them, so
// starting in any scene works; the copies that later scenes bring remove themselves.
namespace darts {

class Engine;

// Adds the game state, the app root (with the language answers), the sound player with the
// game's clip registry, the fade with its black filter, and the screen-scale holder. Call it
// from a scene builder (the objects are created together when the build ends).
void AddPersistentManagers(Engine& engine);

}  // namespace darts
