#pragma once
// A real match scene from the stage table with the game's managers and its menus, played by a
// script through the headless backend. A stand-in "StageSelect" scene marks the way back to the
// menu, and a stand-in social service records what the result screen and the match send.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/save_data.h"
#include "core/social_link.h"
#include "event_field.h"
#include "match/stage_flow_base.h"
#include "match_support.h"
#include "menus/back_key_script.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/script.h"
#include "scenes/match_scene.h"
#include "scenes/scene_managers.h"

namespace darts::test {

class RecordingSocial : public SocialLink {
public:
    bool signedIn = true;
    std::vector<std::pair<std::string, int64_t>> scores;
    std::vector<std::string> achievements;

    bool Authenticated() const override { return signedIn; }
    void ReportAchievement(const std::string& name) override {
        if (signedIn) achievements.push_back(name);
    }
    void ReportScore(const std::string& id, int64_t score) override {
        if (signedIn) scores.emplace_back(id, score);
    }
};

class MenuMatch {
public:
    static constexpr double DT = 0.02;

    // setup runs on the game state before the match scene loads (saved data, menu choice).
    MenuMatch(const std::string& scene, const std::string& scriptText, bool signedIn = true,
              std::function<void(Game&)> setup = nullptr)
        : dataFolder("darts_menus") {
        Log::SetQuiet(true);
        engine.Events().AddListener(&MenuMatch::Record, this);
        engine.RegisterScene("Boot", [](Engine& e) { AddSceneManagers(e); });
        engine.RegisterScene("StageSelect", [](Engine& e) { AddSceneManagers(e); });
        RegisterMatchScenes(engine);
        RegisterBackKeyScript();
        engine.LoadScene("Boot");
        engine.Frame(DT);
        // What the first start writes (the new save files) is not the match's doing.
        firstEvent = events.size();
        social.signedIn = signedIn;
        SocialLink::Register(&social);
        game = Game::Instance();
        if (game) {
            game->SetIsStandardTutorialPlayed(true);
            game->SetIsScoreAttackTutorialPlayed(true);
            if (setup) setup(*game);
        }
        auto err = script.Parse(scriptText);
        EXPECT_FALSE(err.has_value()) << (err ? err->message : "");
        script.Attach(engine);
        headless.SetScript(&script);
        engine.SetBackend(&headless);
        if (game) {
            game->LoadNextScene(scene);
        } else {
            engine.LoadScene(scene);
        }
    }
    ~MenuMatch() {
        SocialLink::Unregister(&social);
        engine.SetBackend(nullptr);
        engine.Events().RemoveListener(&MenuMatch::Record, this);
        Resources::SetDataFolder("");
        Log::SetQuiet(false);
    }

    static void Record(void* self, std::string_view type, std::string_view line) {
        static_cast<MenuMatch*>(self)->events.push_back({std::string(type), std::string(line)});
    }
    template <class F>
    bool RunUntil(F cond, double maxSeconds = 200) {
        for (int i = 0; i < int(maxSeconds / DT); ++i) {
            if (cond()) return true;
            engine.Frame(DT);
        }
        return cond();
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / DT + 0.5); ++i) engine.Frame(DT);
    }
    bool RunScript(double maxSeconds = 200) {
        return RunUntil([&] { return script.Finished(); }, maxSeconds);
    }

    // Event lines of a type whose text holds every one of the given pieces.
    std::vector<std::string> Lines(const std::string& type,
                                   std::initializer_list<std::string> holding = {}) const {
        std::vector<std::string> out;
        for (size_t i = firstEvent; i < events.size(); ++i) {
            const auto& [t, line] = events[i];
            if (t != type) continue;
            bool all = true;
            for (const std::string& h : holding) all = all && line.find(h) != std::string::npos;
            if (all) out.push_back(line);
        }
        return out;
    }
    size_t SceneLoads(const std::string& name) const {
        return Lines("scene", {"\"name\":\"" + name + "\""}).size();
    }
    // The save files as they are on disk now.
    static SaveData OnDisk() {
        SaveData data;
        data.Load();
        return data;
    }
    bool Shown(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o && o->ActiveInHierarchy();
    }

    TempDataFolder dataFolder;
    Engine engine;
    RecordingSocial social;
    ScriptPlayer script;
    HeadlessBackend headless;
    std::vector<std::pair<std::string, std::string>> events;
    Game* game = nullptr;
    size_t firstEvent = 0;
};

}  // namespace darts::test
