// Landings through the physics contact: a dart's collider touching a tagged board collider.
#include "match_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Stands in for the scripted flight: the thrown dart travels straight at the board, x away
// from the centre line.
void Fly(Darts* d, float x) {
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->rigidBodyComponent, nullptr);
    GameObject* root = d->Object().Parent();
    root->GetTransform().SetPosition({x, 2.52f, 1.1f});
    d->rigidBodyComponent->ResetSweep();
    d->rigidBodyComponent->SetVelocity({0, 0, 2});
}

}  // namespace

TEST(ContactPath, ThrownDartScoresTheTouchedSegmentOnce) {
    MatchSettings s;
    s.physicalDarts = true;
    s.colliderSegments = {"TripleScore20", "DoubleScore05"};
    MatchFixture m(s);
    Darts* first = m.PlayerThrow();
    Fly(first, 0);
    ASSERT_TRUE(m.RunUntil([&] { return first->IsFirstHit(); }, 2));
    EXPECT_EQ(first->GetScore(), 60);
    EXPECT_EQ(m.flow->PlayerSumScore(), 241);
    EXPECT_TRUE(first->rigidBodyComponent->IsSleeping());
    EXPECT_FALSE(first->rigidBodyComponent->UseGravity());
    // Stuck darts move with the room.
    EXPECT_EQ(first->Object().Parent()->Parent(), m.engine.Find("DartsRoom"));
    Darts* second = m.PlayerThrow();
    Fly(second, 0.3f);
    ASSERT_TRUE(m.RunUntil([&] { return second->IsFirstHit(); }, 2));
    EXPECT_EQ(m.flow->PlayerSumScore(), 231);
    m.Run(1);
    auto darts = m.Of("dart");
    ASSERT_EQ(darts.size(), 2u);
    EXPECT_EQ(Field(darts[0].line, "tag"), "\"TripleScore20\"");
    EXPECT_EQ(Field(darts[1].line, "tag"), "\"DoubleScore05\"");
}

namespace {

// Stands in for the scripted flight of every dart: once thrown, straight on at 2 units per
// second from wherever it was aimed or drifted to.
struct StraightFlight : Component {
    void OnFixedUpdate() override {
        Darts* d = Object().GetComponent<Darts>();
        if (d && d->rigidBodyComponent && d->isDartsMove) {
            d->rigidBodyComponent->SetVelocity({0, 0, 2});
        }
    }
};

}  // namespace

TEST(ContactPath, WholeZeroOneMatchFromFadeInToHandOver) {
    MatchSettings s;
    s.physicalDarts = true;
    s.backWall = true;
    // Segments side by side from x = 0 in steps of 0.3.
    s.colliderSegments = {"Score20", "Score01", "TripleScore20"};
    s.aimPoints = {{"20_in", {0, 2.52f, 2.4f}}};
    s.enemyTargets = std::vector<std::string>(6, "20_in");
    MatchFixture m(s);
    m.engine.RegisterTemplate("darts_arrow", [](Engine& e, GameObject& root) {
        GameObject* d = e.CreateObject("darts", &root);
        d->SetLayer(MatchFixture::DARTS_LAYER);
        d->AddComponent<Rigidbody>()->SetUseGravity(false);
        d->AddComponent<SphereCollider>(Vec3(), 0.01f);
        d->AddComponent<Darts>();
        d->AddComponent<DartsController>();
        d->AddComponent<StraightFlight>();
    });
    // The first dart was made before the template gained its flight; it gets it at the throw.
    auto throwAt = [&](float x) {
        Darts* d = m.PlayerThrow();
        ASSERT_NE(d, nullptr);
        if (!d->Object().GetComponent<StraightFlight>()) d->Object().AddComponent<StraightFlight>();
        d->Object().Parent()->GetTransform().SetPosition({x, 2.52f, 1.1f});
        d->rigidBodyComponent->ResetSweep();
        ASSERT_TRUE(m.RunUntil([&] { return d->IsFirstHit(); }, 3));
    };
    for (int i = 0; i < 3; ++i) throwAt(0.6f);  // ton 80: 121 left
    EXPECT_EQ(m.flow->PlayerSumScore(), 121);
    ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    ASSERT_TRUE(m.RunUntil([&] { return m.flow->IsPlayerTurn(); }, 40));
    EXPECT_EQ(m.flow->EnemySumScore(), 241);  // three drifting darts on the single 20
    throwAt(0.6f);
    throwAt(0.6f);
    throwAt(0.3f);  // 121 - 120 - 1 = 0
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 20));
    EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), "\"Win\"");
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"ResultWin\"");
    EXPECT_GT(m.TimeOf("effect", "StartTon80Animation"), 0);
    int enemyDarts = 0;
    for (const auto& e : m.Of("dart")) enemyDarts += Field(e.line, "side") == "\"enemy\"";
    EXPECT_EQ(enemyDarts, 3);
    EXPECT_EQ(m.Of("dart").size(), 9u);
}

TEST(ContactPath, WholeBlackJackMatchFromFadeInToHandOver) {
    MatchSettings s;
    s.scene = "BlackJack21";
    s.rules = StageFlowBase::Rules::BlackJack;
    s.physicalDarts = true;
    s.backWall = true;
    s.colliderSegments = {"Score05", "Score01", "Score02", "Score03"};
    s.aimPoints = {{"5_in", {0, 2.52f, 2.4f}}};
    s.enemyTargets = std::vector<std::string>(40, "5_in");
    MatchFixture m(s);
    m.engine.RegisterTemplate("darts_arrow", [](Engine& e, GameObject& root) {
        GameObject* d = e.CreateObject("darts", &root);
        d->SetLayer(MatchFixture::DARTS_LAYER);
        d->AddComponent<Rigidbody>()->SetUseGravity(false);
        d->AddComponent<SphereCollider>(Vec3(), 0.01f);
        d->AddComponent<Darts>();
        d->AddComponent<DartsController>();
        d->AddComponent<StraightFlight>();
    });
    auto throwAt = [&](float x) {
        Darts* d = m.PlayerThrow();
        ASSERT_NE(d, nullptr);
        if (!d->Object().GetComponent<StraightFlight>()) d->Object().AddComponent<StraightFlight>();
        d->Object().Parent()->GetTransform().SetPosition({x, 2.52f, 1.1f});
        d->rigidBodyComponent->ResetSweep();
        ASSERT_TRUE(m.RunUntil([&] { return d->IsFirstHit(); }, 3));
    };
    // Each round: P 1, E 5, P 2, E 5 again (a repeat: bust), P 3, E skipped: 3 to 0.
    for (int round = 0; round < 8; ++round) {
        for (float x : {0.3f, 0.6f, 0.9f}) throwAt(x);
        ASSERT_TRUE(m.RunUntil([&] { return int(m.Of("round").size()) == round + 1; }, 30))
            << "round " << round + 1;
        auto r = m.Of("round").back();
        EXPECT_EQ(Field(r.line, "player"), "3");
        EXPECT_EQ(Field(r.line, "playerTotal"), "6");
    }
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 20));
    EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), "\"Win\"");
    EXPECT_EQ(Field(m.Of("result")[0].line, "player"), "24");
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"ResultWin\"");
    EXPECT_EQ(m.Of("dart").size(), 8u * 5u);
    int busts = 0;
    for (const auto& e : m.Of("dart")) busts += Field(e.line, "disqualified") == "true";
    EXPECT_EQ(busts, 8);
}
