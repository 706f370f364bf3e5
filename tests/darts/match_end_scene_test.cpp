// The ends of real match scenes, as the player sees them on the HUD and in the room: the last
// Black Jack round and a zero-one time-up.
#include <cmath>
#include <string>

#include "event_log.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "platform/ui/sprite.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/art/dartboard.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// A match scene played by a script through the headless backend.
struct Scripted {
    Scripted(const std::string& scene, const std::string& text) : f(scene) {
        auto err = script.Parse(text);
        EXPECT_FALSE(err.has_value()) << (err ? err->message : "");
        script.Attach(f.engine);
        headless.SetScript(&script);
        f.engine.SetBackend(&headless);
    }
    ~Scripted() { f.engine.SetBackend(nullptr); }
    void Frame() { f.engine.Frame(ThrowFixture::DT); }

    ThrowFixture f;
    ScriptPlayer script;
    HeadlessBackend headless;
};

std::string Shown(NumberCounter* c) {
    return ShownDigits(c);
}

std::string GamePointsOnHud(DartsInGameGUIManager* hud, bool player) {
    std::string one =
        Shown(player ? hud->PlayerGamePointNumSingle.Get() : hud->EnemyGamePointNumSingle.Get());
    std::string two =
        Shown(player ? hud->PlayerGamePointNumDouble.Get() : hud->EnemyGamePointNumDouble.Get());
    return one + two;
}

}  // namespace

TEST(MatchEndScene, BlackJackLastRoundPointsShowOnTheHudAndGoToTheResult) {
    Scripted m("BlackJack1_21", "throw 10_in\nthrow 6_in\nthrow 5_in\n");
    StageFlowBase* flow = m.f.flow;
    ASSERT_NE(flow, nullptr);
    flow->SetRoundCount(7);
    flow->SetPlayerGamePoint(20);
    flow->SetEnemyGamePoint(2);
    auto* hud = DartsInGameGUIManager::Instance();
    ASSERT_NE(hud, nullptr);

    // From the last round's points to the result banner, the HUD must show the final totals.
    bool finalShown = false;
    for (double t = 0; t < 120 && m.f.Of("result").empty(); t += ThrowFixture::DT) {
        m.Frame();
        if (m.f.Of("round").empty()) continue;
        const std::string p = std::to_string(flow->PlayerGamePoint());
        const std::string e = std::to_string(flow->EnemyGamePoint());
        finalShown =
            finalShown || (GamePointsOnHud(hud, true) == p && GamePointsOnHud(hud, false) == e);
    }
    ASSERT_FALSE(m.f.Of("result").empty());
    EXPECT_GT(flow->PlayerGamePoint(), 20) << "the player's three darts make 21";
    EXPECT_TRUE(finalShown) << "the HUD never showed " << flow->PlayerGamePoint() << " : "
                            << flow->EnemyGamePoint();
    EXPECT_EQ(JsonField(m.f.Of("result")[0], "player"), std::to_string(flow->PlayerGamePoint()));

    for (double t = 0; t < 30 && m.f.Of("handover").empty(); t += ThrowFixture::DT) m.Frame();
    ASSERT_FALSE(m.f.Of("handover").empty());
    EXPECT_EQ(JsonField(m.f.Of("handover")[0], "to"), "\"ResultWin\"");
    EXPECT_EQ(JsonField(m.f.Of("handover")[0], "score"), std::to_string(flow->PlayerGamePoint()));
}

TEST(MatchEndScene, ZeroOneTimeUpDartIsSeenToMissTheBoard) {
    ThrowFixture f("ZeroOne1");
    ASSERT_TRUE(f.RunUntil([&] { return !f.Of("dart").empty(); }, 60));
    const std::string line = f.Of("dart")[0];
    ASSERT_EQ(JsonField(line, "forced"), "true");
    EXPECT_EQ(JsonField(line, "tag"), "\"Wall\"");
    EXPECT_EQ(JsonField(line, "score"), "0");
    // Where it stuck: off the board's face, whatever it was aimed at before the time ran out.
    Darts* d = f.flow->GetDarts(0);
    GameObject* center = f.engine.Find("DartsRoom/room/center");
    ASSERT_TRUE(d && center);
    Vec3 off = d->GetTransform().Position() - center->GetTransform().Position();
    EXPECT_GT(std::sqrt(off.x * off.x + off.y * off.y), BoardDims().radius);
}
