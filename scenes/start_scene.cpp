// The plain first scene, until the title takes its place: it holds the persistent managers,
// plays the menu music and fades into a second small scene.
#include <string>

#include "core/fade.h"
#include "core/game.h"
#include "core/persistent_managers.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/ui_camera.h"
#include "scenes/scenes.h"

namespace darts {

namespace {

// Starts the music, waits a moment and changes the scene the way every scene does.
class StartSceneController : public Component {
public:
    float waitSeconds = 1;
    std::string nextScene = "StartNext";

    void OnStart() override {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBGM("MenuBGM", SoundManager::BGMType::Primary);
        StartSequence("GoNext", &StartSceneController::GoNext);
    }

private:
    Sequence GoNext() {
        co_await WaitSeconds(waitSeconds);
        if (Game* game = Game::Instance()) game->LoadNextScene(nextScene);
    }
};

// Fades the screen back in when the scene starts and says so when it is clear.
class StartNextController : public Component {
public:
    void OnStart() override {
        if (Fade* fade = Fade::Instance())
            fade->FadeIn(fade->DefaultFadeTime(), &Object(), "CompleteFadeIn");
    }
    void CompleteFadeIn() { Log::Info("StartNext is in view"); }
    void Expose(Messages& m) override {
        m.Add("CompleteFadeIn", &StartNextController::CompleteFadeIn);
    }
};

}  // namespace

void RegisterStartScene(Engine& engine) {
    engine.RegisterScene("Start", [](Engine& e) {
        AddPersistentManagers(e);
        e.CreateObject("GUICamera")->AddComponent<UICamera>();
        e.CreateObject("StartSceneController")->AddComponent<StartSceneController>();
    });
    engine.RegisterScene("StartNext", [](Engine& e) {
        AddPersistentManagers(e);
        e.CreateObject("GUICamera")->AddComponent<UICamera>();
        e.CreateObject("StartNextController")->AddComponent<StartNextController>();
    });
}

}  // namespace darts
