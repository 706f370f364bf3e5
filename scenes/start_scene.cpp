// The plain first scene, until the title takes its place: it holds the persistent managers,
// plays the menu music and fades into a second small scene, which offers the first stage of
// each rule side so the game can be played from the start.
#include <string>

#include "core/fade.h"
#include "core/game.h"
#include "core/language_manager.h"
#include "scenes/scene_managers.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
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
    // A stage button: its picture in the device's language, a press swaps to the pressed one.
    static void AddStageButton(Engine& e, GameObject* gui, const std::string& name,
                               const std::string& sprite, Vec2 at, std::string scene) {
        const char* lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
        GameObject* obj = e.CreateObject(name, gui);
        obj->GetTransform().SetLocalPosition({at.x, at.y, 0});
        obj->AddComponent<Sprite>(sprite + lang);
        auto* button = obj->AddComponent<Button>();
        button->pressedSprite = sprite + "_pressed" + lang;
        button->OnClick([scene] {
            if (Game* game = Game::Instance()) game->LoadNextScene(scene);
        });
    }
    void Expose(Messages& m) override {
        m.Add("CompleteFadeIn", &StartNextController::CompleteFadeIn);
    }
};

}  // namespace

void RegisterStartScene(Engine& engine) {
    engine.RegisterScene("Start", [](Engine& e) {
        AddSceneManagers(e);
        e.CreateObject("GUICamera")->AddComponent<UICamera>();
        e.CreateObject("StartSceneController")->AddComponent<StartSceneController>();
    });
    engine.RegisterScene("StartNext", [](Engine& e) {
        AddSceneManagers(e);
        e.CreateObject("Backdrop")->AddComponent<Camera>();  // clears to the bar's dark wood
        GameObject* gui = e.CreateObject("GUICamera");
        gui->AddComponent<UICamera>();
        e.CreateObject("StartNextController")->AddComponent<StartNextController>();
        const char* lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
        GameObject* logo = e.CreateObject("TitleLogo", gui);
        logo->GetTransform().SetLocalPosition({640, 470, 0});
        logo->AddComponent<Sprite>(std::string("title_logo") + lang);
        StartNextController::AddStageButton(e, gui, "ZeroOneButton", "btn_class_zeroone",
                                            {370, 170}, "ZeroOne1");
        StartNextController::AddStageButton(e, gui, "BlackJackButton", "btn_class_blackjack",
                                            {910, 170}, "BlackJack1_21");
    });
}

}  // namespace darts
