// Whole matches with the overlay against every opponent, in zero-one and both Black Jack
// games: the player's darts are thrown as soon as the match lets them be, and the event
// stream must show the banners, windows and effects in their order and timing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/persistent_managers.h"
#include "darts/darts.h"
#include "event_field.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "presentation/production_manager.h"
#include "scenes/match_overlay.h"
#include "scenes/match_scene.h"

using namespace darts;

namespace {

constexpr double DT = 0.02;

struct Line {
    std::string type, line;
    double t;
};

std::string Field(const std::string& line, const std::string& key) {
    return test::EventField(line, key);
}

struct OverlayMatch {
    OverlayMatch(const StageRecord& stage) {
        Log::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() /
              ("darts_overlay_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        Resources::SetDataFolder(dir.string());
        engine.Events().AddListener(&OverlayMatch::Record, this);
        engine.RegisterScene("Boot", [](Engine& e) { AddPersistentManagers(e); });
        engine.RegisterScene("StageSelect", [](Engine& e) { AddPersistentManagers(e); });
        engine.RegisterScene(stage.scene, [stage](Engine& e) {
            BuildMatchScene(e, stage);
            BuildMatchOverlay(e, nullptr);
        });
        engine.LoadScene("Boot");
        engine.Frame(DT);
        if (Game* g = Game::Instance()) {
            g->SetIsStandardTutorialPlayed(true);
            g->SetIsScoreAttackTutorialPlayed(true);
        }
        engine.LoadScene(stage.scene);
        engine.Frame(DT);
    }
    ~OverlayMatch() {
        engine.Events().RemoveListener(&OverlayMatch::Record, this);
        Resources::SetDataFolder("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Record(void* self, std::string_view type, std::string_view line) {
        auto* m = static_cast<OverlayMatch*>(self);
        m->lines.push_back({std::string(type), std::string(line), m->engine.GetTime().time});
    }
    // Plays until the match hands over to the result screen; the player throws each dart as
    // soon as it stands ready.
    bool Play(double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += DT) {
            for (const Line& l : lines) {
                if (l.type == "handover") return true;
            }
            StageFlowBase* flow = StageFlowBase::Instance();
            Darts* d = flow ? flow->CurrentDarts() : nullptr;
            if (flow && d && flow->IsPlayerTurn() && flow->IsCanTouch() && !d->IsShot() &&
                d->Object().Parent() && d->Object().Parent()->GetTransform().Position().z > 1.05f) {
                d->Shot(Vec3(0, 0, 0));
            }
            LandFlyingDarts(flow);
            engine.Frame(DT);
        }
        return false;
    }
    // A dart still in the air after its flight time lands on the next area of a rotating
    // list, so every announcement comes up whatever the flight does.
    void LandFlyingDarts(StageFlowBase* flow) {
        static const char* kTags[] = {"TripleScore20", "Score05",       "Score50", "DoubleScore10",
                                      "Score01",       "TripleScore19", "Score20", "DoubleScore16"};
        if (!flow) return;
        for (int i = 0; i < StageFlowBase::MAX_DARTS_REGSTER; ++i) {
            Darts* d = flow->GetDarts(i);
            if (!d || !d->IsShot() || d->IsFirstHit()) {
                if (d) airborne.erase(d);
                continue;
            }
            double& since = airborne[d];
            if (since == 0) since = engine.GetTime().time;
            if (engine.GetTime().time - since < 0.6) continue;
            if (GameObject* area = Area(kTags[next++ % std::size(kTags)])) d->Hit(*area);
        }
    }
    GameObject* Area(const std::string& tag) {
        GameObject* room = engine.Find("DartsRoom/room");
        if (!room) return nullptr;
        for (GameObject* c : room->Children()) {
            if (c->Tag() == tag) return c;
        }
        return nullptr;
    }
    std::map<Darts*, double> airborne;
    size_t next = 0;
    std::vector<const Line*> Effects(const std::string& name, const std::string& type = "effect") {
        std::vector<const Line*> out;
        for (const Line& l : lines) {
            if (l.type == type && Field(l.line, "name") == "\"" + name + "\"") out.push_back(&l);
        }
        return out;
    }

    std::filesystem::path dir;
    Engine engine;
    std::vector<Line> lines;
};

}  // namespace

TEST(OverlayMatch, EveryOpponentInEveryRuleSetFromFadeInToHandOver) {
    struct Rules {
        StageFlowBase::Rules rules;
        const char* suffix;
        int start;
    } ruleSets[] = {{StageFlowBase::Rules::ZeroOne, "01", 301},
                    {StageFlowBase::Rules::BlackJack, "21", 0},
                    {StageFlowBase::Rules::BlackJack, "51", 0}};
    for (const Rules& r : ruleSets) {
        for (int enemy = 0; enemy < 6; ++enemy) {
            StageRecord stage;
            stage.scene = std::string("Overlay") + std::to_string(enemy) + r.suffix;
            stage.rules = r.rules;
            stage.enemy = StageFlowBase::EnemyType(enemy);
            stage.initializeCount = r.start;
            stage.starterPlayer = enemy % 2 == 0;
            stage.limitTime = 15;
            OverlayMatch m(stage);
            std::string what = stage.scene;
            bool handedOver = m.Play(900);
            if (!handedOver) {
                std::string tail;
                for (size_t i = m.lines.size() > 12 ? m.lines.size() - 12 : 0; i < m.lines.size();
                     ++i) {
                    tail += m.lines[i].line + "\n";
                }
                ADD_FAILURE() << what << ": no hand-over; last lines:\n" << tail;
                return;
            }

            // Round banners 1, 2, ... in order, each followed 3 s after its fall by a turn
            // banner, which ends after its own fall.
            auto rounds = m.Effects("StartRoundAnimation");
            ASSERT_FALSE(rounds.empty()) << what;
            for (size_t i = 0; i < rounds.size(); ++i) {
                EXPECT_EQ(Field(rounds[i]->line, "value"), std::to_string(i + 1)) << what;
            }
            if (r.rules == StageFlowBase::Rules::BlackJack) {
                EXPECT_EQ(rounds.size(), 8u) << what;
                EXPECT_EQ(m.Effects("StartBlackJackWindow").size(), 8u) << what;
                EXPECT_EQ(m.Effects("EndBlackJackWindow", "effectEnd").size(), 8u) << what;
            }
            auto roundEnds = m.Effects("EndRoundAnimation", "effectEnd");
            ASSERT_GE(roundEnds.size(), rounds.size() - 1) << what;
            for (size_t i = 0; i < roundEnds.size(); ++i) {
                EXPECT_NEAR(roundEnds[i]->t - rounds[i]->t, 1.0, 0.05) << what << " round " << i;
            }
            auto playerTurns = m.Effects("StartPlayerTurnAnimation");
            auto playerTurnEnds = m.Effects("EndPlayerTurnAnimation", "effectEnd");
            ASSERT_FALSE(playerTurns.empty()) << what;
            for (size_t i = 0; i < playerTurnEnds.size(); ++i) {
                EXPECT_NEAR(playerTurnEnds[i]->t - playerTurns[i]->t, 1.0, 0.05) << what;
            }
            // The first turn banner comes 3 s after the first round banner has ended.
            double firstTurn = std::min(playerTurns.front()->t,
                                        m.Effects("StartEnemyTurnAnimation").empty()
                                            ? 1e9
                                            : m.Effects("StartEnemyTurnAnimation").front()->t);
            EXPECT_NEAR(firstTurn - roundEnds.front()->t, 3.0, 0.05) << what;

            // Exactly one final banner, then the opponent's result words.
            size_t finals = m.Effects("StartWinAnimation").size() +
                            m.Effects("StartLoseAnimation").size() +
                            m.Effects("StartDrawAnimation").size();
            EXPECT_EQ(finals, 1u) << what;
            auto result = m.Effects("StartResultCharaMessageWindowAnimation");
            ASSERT_EQ(result.size(), 1u) << what;

            // Every dart that landed was announced.
            size_t darts = 0, announced = 0;
            for (const Line& l : m.lines) {
                if (l.type == "dart") ++darts;
                if (l.type == "effect") {
                    std::string n = Field(l.line, "name");
                    if (n.find("Score") != std::string::npos ||
                        n.find("Miss") != std::string::npos ||
                        n.find("Bust") != std::string::npos ||
                        n.find("Bull") != std::string::npos || n.find("Ton") != std::string::npos ||
                        n.find("HatTrick") != std::string::npos ||
                        n.find("Double") != std::string::npos ||
                        n.find("Triple") != std::string::npos) {
                        ++announced;
                    }
                }
            }
            EXPECT_GT(darts, 0u) << what;
            EXPECT_GE(announced, darts) << what;
        }
    }
}
