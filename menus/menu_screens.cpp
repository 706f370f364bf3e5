/*
 * Gives the menu screens shared helpers that work on scene objects, scene names and the script
 * player. LoadMenuScene builds on FindSceneName and passes the spelling it found to the game
 * state.
 */
#include "menus/menu_screens.h"

#include <cctype>
#include <vector>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/ui/button.h"

namespace darts {

void ShowScreen(GameObject* screen, bool show, std::string_view screenName) {
    // The object's own flag is compared, not its parents', so a repeated call sends no second
    // event.
    if (!screen || screen->ActiveSelf() == show) return;
    screen->SetActive(show);
    screen->GetEngine()
        .Events()
        .Emit("ui")
        .Str("screen", screenName)
        .Str("what", show ? "open" : "close");
}

bool ScreenShown(const GameObject* screen) {
    return screen && screen->ActiveSelf();
}

std::string FindSceneName(const Engine& engine, std::string_view name) {
    // An exact match wins over one that differs in case; among several of those, the first in
    // SceneNames is taken.
    if (engine.HasScene(name)) return std::string(name);
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(name);
    for (const std::string& scene : engine.SceneNames()) {
        if (lower(scene) == wanted) return scene;
    }
    return {};
}

void SetButtonsEnabled(GameObject* root, bool enabled) {
    if (!root) return;
    std::vector<Button*> buttons;
    root->GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) b->SetEnabled(enabled);
}

void RegisterMenuScript() {
    // The flag lets several callers ask for the command while it is registered here just once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ScriptPlayer::RegisterCommand(
        "back",
        [](const ScriptPlayer::Command& c) {
            return c.args.empty() ? std::string() : std::string("back takes no argument");
        },
        [](Engine&, Input& input, const ScriptPlayer::Command&, int) {
            input.PressBack();
            return true;
        });
}

bool LoadMenuScene(const Engine& engine, std::string_view name, std::string_view who,
                   std::string_view screen) {
    std::string scene = FindSceneName(engine, name);
    if (scene.empty()) {
        Log::Error(std::string(who) + ": there is no scene \"" + std::string(name) + "\"; the " +
                   std::string(screen) + " stays");
        return false;
    }
    Game* game = Game::Instance();
    if (!game) return false;
    // The registered spelling is passed on, so asking for "tutorial" loads a scene registered as
    // "Tutorial".
    game->LoadNextScene(scene);
    return true;
}

}  // namespace darts
