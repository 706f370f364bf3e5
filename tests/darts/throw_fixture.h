#pragma once
// A match scene from the stage table in a test: a fresh data folder, the rule pages marked
// seen, input fed frame by frame through a small backend, and the event lines kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/persistent_managers.h"
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "darts/darts_controller.h"
#include "event_field.h"
#include "match/stage_flow_base.h"
#include "match_support.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "scenes/match_scene.h"

namespace darts::test {

// Runs one input step per frame, as a window would deliver it.
class StepBackend : public Backend {
public:
    void PollInput(Engine&, Input& input) override {
        input.SetScreenSize(width, height);
        if (next) {
            auto f = std::move(next);
            next = nullptr;
            f(input);
        }
    }
    std::function<void(Input&)> next;
    int width = 1280, height = 720;
};

// The value text of "key" in a JSON line ("20", "true", "\"player\"", "[1,2]").
inline std::string JsonField(const std::string& line, const std::string& key) {
    return EventField(line, key);
}

class ThrowFixture {
public:
    // The game's own frame time, at which the flick rule's pixels per frame hold as written.
    static constexpr double DT = 1.0 / 60;

    explicit ThrowFixture(const std::string& scene, StageRecord* custom = nullptr)
        : dataFolder("darts_throw") {
        Log::SetQuiet(true);
        engine.SetBackend(&backend);
        // Beside the primary slot, which a script player takes.
        engine.Events().AddListener(&ThrowFixture::Record, this);
        // The persistent managers come first, so the rule pages can be marked as seen.
        engine.RegisterScene("Boot", [](Engine& e) { AddPersistentManagers(e); });
        engine.RegisterScene("StageSelect", [](Engine& e) { AddPersistentManagers(e); });
        RegisterMatchScenes(engine);
        if (custom) {
            StageRecord s = *custom;
            engine.RegisterScene(s.scene, [s](Engine& e) { BuildMatchScene(e, s); });
        }
        engine.LoadScene("Boot");
        engine.Frame(DT);
        if (Game* g = Game::Instance()) {
            g->SetIsStandardTutorialPlayed(true);
            g->SetIsScoreAttackTutorialPlayed(true);
        }
        engine.LoadScene(scene);
        engine.Frame(DT);
        flow = StageFlowBase::Instance();
    }
    ~ThrowFixture() {
        engine.Events().RemoveListener(&ThrowFixture::Record, this);
        engine.SetBackend(nullptr);
        Resources::SetDataFolder("");
        Log::SetQuiet(false);
    }

    static void Record(void* self, std::string_view type, std::string_view line) {
        static_cast<ThrowFixture*>(self)->events.push_back({std::string(type), std::string(line)});
    }
    void Frame(std::function<void(Input&)> input = nullptr) {
        backend.next = std::move(input);
        engine.Frame(dt);
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / dt + 0.5); ++i) Frame();
    }
    template <class F>
    bool RunUntil(F cond, double maxSeconds = 60) {
        for (double t = 0; t < maxSeconds; t += dt) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // The player's dart in play once it stands in the throwing position and touch is granted.
    Darts* WaitThrowable() {
        bool ok = RunUntil([&] { return ThrowablePlayerDart(flow) != nullptr; });
        EXPECT_TRUE(ok) << "the player's dart never became throwable";
        return ok ? flow->CurrentDarts() : nullptr;
    }
    static GameObject& Root(Darts* d) { return DartRoot(d); }
    // Presses on the dart, moves the finger by (dx, dy) on the next frame; the finger stays.
    void PressAndMove(Darts* d, Vec2 delta) {
        Vec2 at = d->Object().GetComponent<DartsController>()->ScreenPosition();
        Frame([at](Input& in) { in.PointerDown(at); });
        pointer = at + delta;
        Vec2 to = pointer;
        Frame([to](Input& in) { in.PointerMove(to); });
    }
    void Release() {
        Frame([](Input& in) { in.PointerUp(); });
    }

    std::vector<std::string> Of(const std::string& type) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.first == type) out.push_back(e.second);
        }
        return out;
    }

    StepBackend backend;
    double dt = DT;  // the frame time after start-up
    Engine engine;
    std::vector<std::pair<std::string, std::string>> events;
    StageFlowBase* flow = nullptr;
    Vec2 pointer;
    // Last, so the saves are gone before the engine is.
    TempDataFolder dataFolder;
};

}  // namespace darts::test
