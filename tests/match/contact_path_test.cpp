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
