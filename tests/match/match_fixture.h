#pragma once
// A match scene for the tests: the controller, HUD, effects director, opponent, camera,
// room, board numbers, aim points and one tagged collider object per segment, with the dart
// template. Landings are handed to the dart's hit handler with the tagged object it touched.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "darts/board_segments.h"
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "darts/darts_controller.h"
#include "event_field.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "match_support.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts::test {

struct MatchSettings {
    std::string scene = "ZeroOne01";
    StageFlowBase::Rules rules = StageFlowBase::Rules::ZeroOne;
    bool starterPlayer = true;
    int initializeCount = 301;
    float limitTime = 30;
    std::vector<std::string> enemyTargets;
    // Darts carry a body and a collider, and the named segments a box collider each.
    bool physicalDarts = false;
    std::vector<std::string> colliderSegments;
    // A wall collider behind the board that catches every miss.
    bool backWall = false;
    // Where aim points stand, by name; the others stand at the board's centre.
    std::vector<std::pair<std::string, Vec3>> aimPoints;
    // The game state joins the scene, its save files in a fresh folder; the hook runs on it
    // before the match sets up.
    bool withGame = false;
    std::function<void(Game&)> gameSetup;
};

struct EventLine {
    std::string type, line;
};

// The value text of "key" in a JSON line ("20", "true", "\"player\"").
inline std::string Field(const std::string& line, const std::string& key) {
    return EventField(line, key);
}

class MatchFixture {
public:
    static constexpr double DT = 0.02;
    static constexpr int DARTS_LAYER = 8;

    explicit MatchFixture(MatchSettings s = {}) : settings(std::move(s)) {
        Log::SetQuiet(true);
        engine.Events().SetListener(
            [](void* user, std::string_view type, std::string_view line) {
                static_cast<MatchFixture*>(user)->events.push_back(
                    {std::string(type), std::string(line)});
            },
            this);
        bool physical = settings.physicalDarts;
        engine.RegisterTemplate("darts_arrow", [physical](Engine& e, GameObject& root) {
            GameObject* d = e.CreateObject("darts", &root);
            if (physical) {
                d->SetLayer(DARTS_LAYER);
                d->AddComponent<Rigidbody>()->SetUseGravity(false);
                d->AddComponent<SphereCollider>(Vec3(), 0.01f);
            }
            d->AddComponent<Darts>();
            d->AddComponent<DartsController>();
        });
        // Darts never touch each other, only the board and the walls.
        engine.GetSystem<PhysicsWorld>().SetLayerCollision(DARTS_LAYER, DARTS_LAYER, false);
        engine.RegisterScene(settings.scene, [this](Engine& e) { Build(e); });
        engine.RegisterScene("StageSelect", [](Engine&) {});
        engine.LoadScene(settings.scene);
        engine.Frame(DT);
    }

    void Build(Engine& e) {
        if (settings.withGame) {
            dataFolder.emplace("darts_match_test_data");
            game = e.CreateObject("Game")->AddComponent<Game>();
        }
        GameObject* room = e.CreateObject("DartsRoom");
        GameObject* inner = e.CreateObject("room", room);
        e.CreateObject("gara", inner)->AddComponent<MeshRenderer>();
        e.CreateObject("center", inner)->GetTransform().SetPosition({0, 2.5f, 2.4f});
        GameObject* cam = e.CreateObject("PlayerCamera");
        cam->GetTransform().SetPosition({0, 2.6f, 0.2f});
        cam->AddComponent<DartsCamera>();
        e.CreateObject("TargetPoint", cam)->GetTransform().SetPosition({0, 2.5f, 2.4f});
        GameObject* nums = e.CreateObject("BoardNum");
        char name[16];
        for (int n = 1; n <= 20; ++n) {
            std::snprintf(name, sizeof name, "num_%02d", n);
            e.CreateObject(name, nums);
        }
        GameObject* targets = e.CreateObject("TargetList");
        for (const char* t : {"20_in", "20_Triple", "50", "miss1", "1_in", "19_in"}) {
            e.CreateObject(t, targets)->GetTransform().SetPosition({0.1f, 2.4f, 2.4f});
        }
        for (const auto& [name, pos] : settings.aimPoints) {
            GameObject* t = targets->FindChild(name);
            if (!t) t = e.CreateObject(name, targets);
            t->GetTransform().SetPosition(pos);
        }
        GameObject* board = e.CreateObject("Board");
        for (const std::string& tag : BoardSegments::ScoringTags()) {
            e.CreateObject(tag, board)->SetTag(tag);
        }
        e.CreateObject("Wall", board)->SetTag("Wall");
        float x = 0;
        for (const std::string& tag : settings.colliderSegments) {
            GameObject* c = e.CreateObject(tag + "_collider", board);
            c->SetTag(tag);
            c->GetTransform().SetPosition({x, 2.52f, 2.4f});
            c->AddComponent<BoxCollider>(Vec3(), Vec3(0.2f, 0.2f, 0.02f));
            x += 0.3f;
        }
        if (settings.backWall) {
            GameObject* w = e.CreateObject("BackWall", board);
            w->SetTag("Wall");
            w->GetTransform().SetPosition({0, 2.52f, 2.6f});
            w->AddComponent<BoxCollider>(Vec3(), Vec3(4, 4, 0.02f));
        }
        hud = e.CreateObject("DartsGUI")->AddComponent<DartsInGameGUIManager>();
        pm = e.CreateObject("Production")->AddComponent<ProductionManager>();
        enemy = e.CreateObject("Enemy")->AddComponent<EnemyManager>();
        enemy->SetScriptedTargets(settings.enemyTargets);
        GameObject* f = e.CreateObject("StageFlow");
        f->GetTransform().SetPosition({0, 2.3f, 0.6f});
        flow = f->AddComponent<StageFlowBase>();
        flow->dartsRules = settings.rules;
        flow->isStarterPlayer = settings.starterPlayer;
        flow->InitializeCount = settings.initializeCount;
        flow->limitTime = settings.limitTime;
        if (game && settings.gameSetup) {
            // The game loads its files when created; the hook runs once that has happened.
            struct Hook : Component {
                std::function<void()> fn;
                void OnCreate() override { fn(); }
            };
            e.CreateObject("GameHook")->AddComponent<Hook>()->fn = [this] {
                settings.gameSetup(*game);
            };
        }
    }
    void Run(double seconds) {
        int frames = int(seconds / DT + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(DT);
    }
    // Runs until cond holds (checked after each frame); false after maxSeconds.
    template <class F>
    bool RunUntil(F cond, double maxSeconds = 120) {
        for (double t = 0; t < maxSeconds; t += DT) {
            if (cond()) return true;
            engine.Frame(DT);
        }
        return cond();
    }
    double Now() const { return engine.GetTime().time; }

    GameObject* Segment(const std::string& tag) {
        GameObject* o = engine.Find("Board/" + tag);
        EXPECT_NE(o, nullptr) << tag;
        return o;
    }
    // The player throws the dart in play once it is placed and touch is granted.
    Darts* PlayerThrow() {
        EXPECT_TRUE(RunUntil([&] { return ThrowablePlayerDart(flow) != nullptr; }))
            << "the player's dart never became throwable";
        Darts* d = flow->CurrentDarts();
        if (d) d->Shot(Vec3(0, 0, 0));
        return d;
    }
    void Land(Darts* d, const std::string& tag) {
        ASSERT_NE(d, nullptr);
        if (GameObject* s = Segment(tag)) d->Hit(*s);
    }
    // The most recently thrown dart that has not landed.
    Darts* Flying() {
        for (int i = StageFlowBase::MAX_DARTS_REGSTER - 1; i >= 0; --i) {
            Darts* d = flow->GetDarts(i);
            if (d && d->IsShot() && !d->IsFirstHit()) return d;
        }
        return nullptr;
    }
    // Waits for the next thrown dart (either side) and lands it on tag.
    void LandNext(const std::string& tag, double maxSeconds = 60) {
        ASSERT_TRUE(RunUntil([&] { return Flying() != nullptr; }, maxSeconds)) << tag;
        Land(Flying(), tag);
    }

    std::vector<EventLine> Of(const std::string& type) const {
        std::vector<EventLine> out;
        for (const auto& e : events) {
            if (e.type == type) out.push_back(e);
        }
        return out;
    }
    // Game time of the first event of type whose line contains text, or -1.
    double TimeOf(const std::string& type, const std::string& text = "") const {
        for (const auto& e : events) {
            if (e.type == type && e.line.find(text) != std::string::npos) {
                return std::stod(Field(e.line, "t"));
            }
        }
        return -1;
    }

    MatchSettings settings;
    Engine engine;
    std::vector<EventLine> events;
    StageFlowBase* flow = nullptr;
    DartsInGameGUIManager* hud = nullptr;
    ProductionManager* pm = nullptr;
    EnemyManager* enemy = nullptr;
    Game* game = nullptr;
    // Last, so the saves are gone before the engine is.
    std::optional<TempDataFolder> dataFolder;
};

}  // namespace darts::test
