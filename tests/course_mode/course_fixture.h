#pragma once
// A bow course's post in a test: a fresh data folder, the course scenes as the game registers
// them, a script played through the headless backend, and every event line kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "course_mode/course_gui.h"
#include "course_mode/map_objects.h"
#include "course_mode/player.h"
#include "course_mode/stage_manager.h"
#include "event_field.h"
#include "event_log.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/script.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"

namespace darts::test {

namespace fs = std::filesystem;

class CourseFixture : public EventLog {
public:
    static constexpr double DT = 1.0 / 60;

    CourseFixture() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("darts_course_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetQuiet(true);
        Resources::SetDataFolder(dir.string());
        engine.Events().AddListener(&EventLog::Record, static_cast<EventLog*>(this));
        engine.SetBackend(&headless);
        engine.RegisterScene("StageSelect", [](Engine& e) { AddSceneManagers(e); });
        RegisterCourseScenes(engine);
    }
    ~CourseFixture() {
        engine.Events().RemoveListener(&EventLog::Record, static_cast<EventLog*>(this));
        engine.SetBackend(nullptr);
        Resources::SetDataFolder("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Loads a post; with a script, plays it from the first frame.
    void Start(const std::string& scene, const std::string& scriptText = "") {
        if (!scriptText.empty()) Continue(scriptText);
        engine.LoadScene(scene);
        engine.Frame(dt);
    }
    // Plays a further script from the next frame on.
    void Continue(const std::string& scriptText) {
        script = std::make_unique<ScriptPlayer>();
        auto err = script->Parse(scriptText);
        ASSERT_FALSE(err.has_value()) << (err ? err->message : "");
        script->Attach(engine);
        headless.SetScript(script.get());
    }
    // Runs until the script has finished (or the time is up); false when it never did.
    bool Play(double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += dt) {
            if (!script || script->Finished()) return true;
            engine.Frame(dt);
        }
        return script->Finished();
    }
    std::string Where() const { return script ? script->Describe() : ""; }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += dt) engine.Frame(dt);
    }
    // Runs until the main screen is up and the archer may draw.
    void SkipStart() {
        for (int i = 0; i < 1200; ++i) {
            if (auto* sm = course::StageManager::Instance();
                sm && sm->FlowStatus() == course::StageManager::Status::GameMain)
                return;
            GameObject* ok = Active("HelpOK");
            Button* b = ok ? ok->GetComponent<Button>() : nullptr;
            if (b) b->ScriptPress();
            engine.Frame(dt);
            if (b) b->ScriptRelease();
        }
    }

    // An active object by name.
    GameObject* Active(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    static std::string Shown(const NumberCounter* c) { return ShownDigits(c); }
    std::string File(const std::string& name) const {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }

    fs::path dir;
    Engine engine;
    HeadlessBackend headless;
    std::unique_ptr<ScriptPlayer> script;
    double dt = DT;
};

}  // namespace darts::test
