#pragma once
// A run of the game in a test: the match and tutorial scenes and a stand-in menu, a script
// of input played through the headless backend, the event lines kept, and a look at the
// scene on every frame. The data folder is the caller's, so a second run after the first is
// a restart of the game on the same saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "event_field.h"
#include "match_support.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/script.h"
#include "scenes/match_scene.h"
#include "scenes/scene_managers.h"
#include "scenes/tutorial_scene.h"

namespace darts::test {

// The headless backend, with a window that the test may resize from a given frame on.
class ResizableBackend : public HeadlessBackend {
public:
    void PollInput(Engine& engine, Input& input) override {
        HeadlessBackend::PollInput(engine, input);
        if (resizeAt > 0 && engine.GetTime().frameCount >= resizeAt) {
            input.SetScreenSize(int(size.x), int(size.y));
        }
    }
    unsigned long long resizeAt = 0;
    Vec2 size;
};

class GameRun {
public:
    static constexpr double DT = 1.0 / 60;

    GameRun() {
        Log::SetQuiet(true);
        engine.SetBackend(&backend);
        engine.Events().AddListener(&GameRun::Record, this);
        RegisterMatchScenes(engine);
        RegisterTutorialScenes(engine);
        // The menu is another part of the game; here it only has to be reached.
        engine.RegisterScene("StageSelect", [](Engine& e) { AddSceneManagers(e); });
    }
    ~GameRun() {
        engine.Events().RemoveListener(&GameRun::Record, this);
        backend.SetScript(nullptr);
        engine.SetBackend(nullptr);
        Log::SetQuiet(false);
    }

    static void Record(void* self, std::string_view type, std::string_view line) {
        static_cast<GameRun*>(self)->events.push_back({std::string(type), std::string(line)});
    }

    // Loads scene and plays the script until its end; false (with the line it waits at)
    // when it has not ended within maxSeconds of game time.
    bool Play(const std::string& scene, const std::string& text, double maxSeconds = 120) {
        auto error = script.Parse(text);
        EXPECT_FALSE(error) << (error ? error->message : "");
        if (error) return false;
        script.Attach(engine);
        backend.SetScript(&script);
        if (!scene.empty()) engine.LoadScene(scene);
        for (int frame = 0; frame < int(maxSeconds / DT); ++frame) {
            engine.Frame(DT);
            if (onFrame) onFrame();
            if (script.Finished()) return true;
        }
        ADD_FAILURE() << "the script did not end: " << script.Describe();
        return false;
    }

    // The event lines of a type whose fields match KEY=VALUE filters.
    std::vector<std::string> Lines(const std::string& type,
                                   const std::vector<std::string>& filters = {}) const {
        std::vector<std::string> out;
        for (const auto& [t, line] : events) {
            if (t == type && ScriptPlayer::EventMatches(line, type, filters)) out.push_back(line);
        }
        return out;
    }
    size_t Count(const std::string& type, const std::vector<std::string>& filters = {}) const {
        return Lines(type, filters).size();
    }
    // One field of each matching line, in order.
    std::vector<std::string> Fields(const std::string& type, const std::string& key,
                                    const std::vector<std::string>& filters = {}) const {
        std::vector<std::string> out;
        for (const std::string& line : Lines(type, filters)) out.push_back(EventString(line, key));
        return out;
    }

    ResizableBackend backend;
    Engine engine;
    ScriptPlayer script;
    std::vector<std::pair<std::string, std::string>> events;
    std::function<void()> onFrame;
};

// Waits for a tap area to take taps, then takes one with the given command.
inline std::string Accepted(const std::string& command) {
    return "wait-event touch what=ready\n" + command + "\n";
}

}  // namespace darts::test
