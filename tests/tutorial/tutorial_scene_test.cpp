// The basic tutorial played from start to the menu by a script, with early taps and the back
// key at every step, and what the player sees of it along the way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/auto_text_setter.h"
#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "match/stage_flow_base.h"
#include "platform/render/renderers.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial_fixture.h"

namespace darts::test {
namespace {

// A step that a tap area takes: first a tap and the back key that come too early and are
// dropped, then the one that counts (alternately a tap and the back key).
std::string Step(const std::string& area, int index, const std::string& touch = "") {
    std::string s = "tap " + area + "\nback\n";
    if (!touch.empty()) return s + Accepted(touch);
    return s + Accepted(index % 2 == 0 ? "tap " + area : "back");
}

// Up to the hand-over: the first panel, the board pages and the throwing pages; touch, when
// given, is what takes each page.
std::string PagesScript(const std::string& touch = "") {
    std::string s = "wait-scene tutorial\n";
    int step = 0;
    s += Step("GameTouch", step++, touch);
    for (int i = 0; i < 7; ++i) s += Step("TargetTouch", step++, touch);
    for (int i = 0; i < 7; ++i) s += Step("DartsTouch", step++, touch);
    return s;
}

std::string FirstTimeScript() {
    std::string s = PagesScript();
    int step = 15;
    // The player's own darts: two aimed throws and a plain flick; the back key in between
    // finds nothing to close.
    s += "throw 50\nback\nflick 0 40\nthrow 60_Triple\n";
    s += "wait-event tutorial what=last\n" + Step("DartsTouch", step++);
    s += "wait-scene StageSelect\n";
    return s;
}

// Which kinds of board area are drawn highlighted on a frame.
std::string Highlighted(Engine& e) {
    struct Kind {
        const char* name;
        const char* object;
    } kinds[] = {{"single", "score_20_s_in"},
                 {"double", "score_20_d"},
                 {"triple", "score_20_t"},
                 {"bull", "score_50"}};
    std::string out;
    for (const Kind& k : kinds) {
        GameObject* o = e.Find(std::string("DartsRoom/room/") + k.object);
        auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
        if (r && r->material.transparent) out += (out.empty() ? "" : "+") + std::string(k.name);
    }
    return out.empty() ? "none" : out;
}

TEST(BasicTutorial, AFirstTimePlayerGoesThroughEveryPageAndTheirOwnDartsToTheMenu) {
    TempDataFolder folder("darts_tutorial_run");
    GameRun run;
    std::vector<std::string> highlights;
    Color ownDouble, ownSingle;
    bool ownColoursRead = false, coloursBack = true, demoPlaced = false;
    Vec3 cameraHome;
    float cameraTravel = 0;
    run.onFrame = [&] {
        if (run.engine.CurrentScene() != "tutorial") return;
        Engine& e = run.engine;
        if (!ownColoursRead) {
            ownColoursRead = true;
            ownDouble =
                e.Find("DartsRoom/room/score_20_d")->GetComponent<MeshRenderer>()->material.color;
            ownSingle = e.Find("DartsRoom/room/score_20_s_in")
                            ->GetComponent<MeshRenderer>()
                            ->material.color;
            cameraHome = e.Find("PlayerCamera")->GetTransform().Position();
        }
        std::string h = Highlighted(e);
        if (highlights.empty() || highlights.back() != h) highlights.push_back(h);
        auto* tm = TutorialManager::Instance();
        if (!tm) return;
        // Once the board pages are over every area has its own colour back.
        if (tm->dartsTutorial && tm->dartsTutorial->ActiveSelf()) {
            auto* d = e.Find("DartsRoom/room/score_20_d")->GetComponent<MeshRenderer>();
            auto* s = e.Find("DartsRoom/room/score_20_s_in")->GetComponent<MeshRenderer>();
            coloursBack = coloursBack && d->material.color.r == ownDouble.r &&
                          d->material.color.g == ownDouble.g && s->material.color.g == ownSingle.g;
        }
        if (tm->IsTutorialDartsMove()) {
            Vec3 c = e.Find("PlayerCamera")->GetTransform().Position();
            cameraTravel = std::max(cameraTravel, (c - cameraHome).Length());
        }
        // Page 2 of the throwing pages puts the demonstration dart down in front of the board.
        if (tm->PageCount() == 2 && tm->dartsTutorial && tm->dartsTutorial->ActiveSelf()) {
            if (Darts* d = tm->TutorialDarts()) {
                Vec3 p = DartRoot(d).GetTransform().LocalPosition();
                demoPlaced = p.x == 0 && std::abs(p.y - 2.48f) < 1e-6f &&
                             p.z == tm->ScreenToWorldPos().z && p.z > 1.0f;
            }
        }
    };
    ASSERT_TRUE(run.Play("tutorial", FirstTimeScript(), 150));

    // Every early tap and back key was dropped; each step took exactly one.
    EXPECT_EQ(run.Count("touch", {"what=early"}), 2u * 16);
    EXPECT_EQ(run.Count("touch", {"what=tap"}), 16u);
    EXPECT_EQ(run.Fields("tutorial", "area", {"what=blink"}),
              (std::vector<std::string>{"single", "double", "triple", "bull"}));
    // The bull keeps its highlight after its page until the board pages end.
    EXPECT_EQ(highlights,
              (std::vector<std::string>{"none", "single", "double", "triple", "bull", "none"}));
    EXPECT_TRUE(coloursBack);
    EXPECT_EQ(run.Count("ui", {"screen=tutorial_board", "what=open"}), 1u);
    EXPECT_EQ(run.Count("ui", {"screen=tutorial_darts", "what=open"}), 2u);  // and its last page
    EXPECT_EQ(run.Count("tutorial", {"what=demo"}), 1u);
    EXPECT_GT(cameraTravel, 0.01f) << "the camera stood still during the demonstration";
    EXPECT_TRUE(demoPlaced);
    EXPECT_EQ(run.Count("tutorial", {"what=throw"}), 1u);
    EXPECT_EQ(run.Count("tutorial", {"what=handover"}), 1u);
    EXPECT_EQ(run.Count("tutorial", {"what=done"}), 1u);
    // The demonstration dart and the player's three, all scored under the tutorial rules.
    EXPECT_EQ(run.Fields("dart", "tag", {"rules=Tutorial"}).size(), 4u);
    EXPECT_EQ(run.Count("aim", {"what=press"}), 3u);
    EXPECT_EQ(run.Fields("scene", "name").back(), "StageSelect");
}

TEST(BasicTutorial, AWindowResizedDuringTheBoardPagesNeitherStopsThePagesNorSkipsTheHandOver) {
    struct Case {
        Vec2 size;
    } cases[] = {{{1024, 768}}, {{1920, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        TempDataFolder folder("darts_tutorial_resize");
        GameRun run;
        run.backend.resizeAt = 400;  // on the second board page
        run.backend.size = c.size;
        // Every page still takes a finger near the far corner of the new screen, the
        // demonstration runs and the darts are handed over.
        std::string corner = "down " + std::to_string(int(c.size.x) - 30) + " " +
                             std::to_string(int(c.size.y) - 30) + "\nup";
        ASSERT_TRUE(run.Play("tutorial", PagesScript(corner) + "wait 0.5\n", 150));
        EXPECT_EQ(run.Count("touch", {"what=tap"}), 15u);
        EXPECT_EQ(run.Count("tutorial", {"what=demo"}), 1u);
        EXPECT_EQ(run.Count("tutorial", {"what=handover"}), 1u);
        auto* flow = StageFlowBase::Instance();
        ASSERT_TRUE(flow);
        EXPECT_TRUE(flow->IsShotDartsTutorialEnd());
    }
}

TEST(BasicTutorial, TurningTheLastThrowingPageAgainNeitherHandsOverNorClearsTwice) {
    TempDataFolder folder("darts_tutorial_twice");
    GameRun run;
    ASSERT_TRUE(run.Play("tutorial", "wait-scene tutorial\nwait 0.1\n"));
    auto* tm = TutorialManager::Instance();
    auto* flow = StageFlowBase::Instance();
    ASSERT_TRUE(tm && flow);
    tm->CloseGameTutorial();
    for (int i = 0; i < 7; ++i) tm->NextPageTargetTutorial();
    ASSERT_TRUE(tm->dartsTutorial->ActiveSelf());
    for (int i = 0; i < 7; ++i) {
        tm->NextPageDartsTutorial();
        // The demonstration dart has to land before the hand-over, as the tap wait allows.
        ASSERT_TRUE(run.Play("", "wait 2.1\n"));
    }
    EXPECT_TRUE(tm->IsReset());
    EXPECT_TRUE(flow->IsShotDartsTutorialEnd());
    // The same page turned once more, and again: it is the last page now, which clears once.
    tm->DartsTutorialLastPageVisible(true);
    tm->NextPageDartsTutorial();
    tm->NextPageDartsTutorial();
    ASSERT_TRUE(run.Play("", "wait 0.2\n"));
    EXPECT_EQ(run.Count("tutorial", {"what=handover"}), 1u);
    EXPECT_EQ(run.Count("tutorial", {"what=done"}), 1u);
    EXPECT_EQ(run.Count("frame", {"what=LoadNextScene", "name=StageSelect"}), 1u);
}

TEST(BasicTutorial, AOnePageBoardTextGoesStraightToTheThrowingPagesWithoutAHighlight) {
    TempDataFolder folder("darts_tutorial_short");
    GameRun run;
    ASSERT_TRUE(run.Play("tutorial", "wait-scene tutorial\nwait 0.1\n"));
    auto* tm = TutorialManager::Instance();
    ASSERT_TRUE(tm);
    tm->targetText->SetPageNum(1);
    tm->CloseGameTutorial();
    tm->NextPageTargetTutorial();
    ASSERT_TRUE(run.Play("", "wait 0.2\n"));
    EXPECT_EQ(run.Count("tutorial", {"what=blink"}), 0u);
    EXPECT_EQ(Highlighted(run.engine), "none");
    EXPECT_FALSE(tm->targetTutorial->ActiveSelf());
    EXPECT_TRUE(tm->dartsTutorial->ActiveSelf());
    EXPECT_EQ(tm->PageCount(), 0);
}

TEST(BasicTutorial, BothSceneNamesOpenTheSameTutorial) {
    for (const char* name : {"tutorial", "Tutorial"}) {
        TempDataFolder folder("darts_tutorial_name");
        GameRun run;
        ASSERT_TRUE(run.Play(name, std::string("wait-scene ") + name + "\nwait 0.1\n"));
        EXPECT_EQ(run.Count("ui", {"screen=tutorial_game", "what=open"}), 1u) << name;
        auto* flow = StageFlowBase::Instance();
        ASSERT_TRUE(flow) << name;
        EXPECT_EQ(flow->GetDartsRules(), StageFlowBase::Rules::Tutorial);
        EXPECT_TRUE(flow->IsCanTouch());
    }
}

}  // namespace
}  // namespace darts::test
