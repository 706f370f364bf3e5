/*
 * Builds a small engine scene for the overlay tests and gives them short ways to step time and
 * inspect widgets. The constructor installs the event listener, registers and loads the scene and
 * runs one frame, so a test starts with the overlay in place. From then on time moves only when
 * the test calls Run or engine.Frame.
 */
#pragma once
// A scene with the HUD, the effects director and the overlay that wires their widgets, and a
// controller that only serves as the blackboard (it never starts, so nothing else drives the
// overlay while a test does).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_info.h"
#include "core/auto_text_setter.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/match_overlay.h"

namespace darts::test {

// The listener and the scene builder both keep this object's address, so a fixture must stay where
// it was constructed and not be copied or moved.
struct OverlayFixture {
    static constexpr double DT = 0.02;

    explicit OverlayFixture(int screenW = 1280, int screenH = 720) {
        Log::SetQuiet(true);
        engine.GetInput().SetScreenSize(screenW, screenH);
        engine.Events().SetListener(
            [](void* user, std::string_view type, std::string_view line) {
                // The views do not own their text, so it is copied into strings that outlive the
                // callback.
                static_cast<OverlayFixture*>(user)->events.push_back(
                    {std::string(type), std::string(line)});
            },
            this);
        engine.RegisterScene("Overlay", [this](Engine& e) {
            e.CreateObject("GUICamera")->AddComponent<UICamera>();
            e.CreateObject("AppInfo")->AddComponent<AppInfo>();
            hud = e.CreateObject("DartsGUI")->AddComponent<DartsInGameGUIManager>();
            pm = e.CreateObject("Production")->AddComponent<ProductionManager>();
            flow = e.CreateObject("StageFlow")->AddComponent<StageFlowBase>();
            flow->SetEnabled(false);
            // Comes last because it wires widgets to the components created above.
            BuildMatchOverlay(e, nullptr);
        });
        engine.LoadScene("Overlay");
        engine.Frame(DT);
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so an inexact quotient just under 50 still gives
        // 50 frames for one second.
        int frames = int(seconds / DT + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(DT);
    }
    // A wrong path records a test failure here, so EXPECT_FALSE(Shown(path)) cannot pass on a
    // misspelt name.
    GameObject* Find(const std::string& path) {
        GameObject* root = engine.Find("MatchOverlay");
        GameObject* o = root ? root->Find(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Shown(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Unlike the path overload, a null object just reads as not shown, without a failure.
    static bool Shown(GameObject* o) { return o && o->ActiveInHierarchy(); }
    // The pictures of a counter's shown digits, most significant first.
    static std::string Digits(NumberCounter* c) {
        // An inactive counter gives an empty string, and unused digit places are skipped, so 10
        // yields two names separated by a space.
        std::string out;
        if (!c || !c->Object().ActiveInHierarchy()) return out;
        for (auto& w : c->numbers) {
            if (SpriteVisible(w.Get())) out += (out.empty() ? "" : " ") + w->SpriteName();
        }
        return out;
    }

    struct Event {
        std::string type, line;
    };
    Engine engine;
    std::vector<Event> events;
    // These three are set by the scene builder and are null until it has run.
    DartsInGameGUIManager* hud = nullptr;
    ProductionManager* pm = nullptr;
    StageFlowBase* flow = nullptr;
};

}  // namespace darts::test
