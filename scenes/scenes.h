#pragma once
// Every scene the game can load, registered by name with the engine.
namespace darts {

class Engine;

// Registers all of the game's scenes (and the templates they instantiate).
void RegisterGameScenes(Engine& engine);
// The scene the game starts in when no --scene is given.
const char* FirstSceneName();

// One registration function per scene family, each in its own file.
void RegisterEngineDemo(Engine& engine);
// The title (the first scene) and the menu "StageSelect".
void RegisterTitleScene(Engine& engine);
void RegisterStageSelectScene(Engine& engine);
// The bow course's posts (assets/courses.txt), "ArrowTest" among them.
void RegisterCourseScenes(Engine& engine);

}  // namespace darts
