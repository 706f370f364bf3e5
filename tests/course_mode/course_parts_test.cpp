// The parts of a post on the real scenes: the score table, the limit, the arrow's scoring and
// flight, the raising rules of the targets and the result's stars.
#include <cmath>

#include "course_fixture.h"
#include "course_mode/course_rules.h"
#include "course_mode/course_script.h"
#include "platform/physics/physics.h"

using namespace darts;
using namespace darts::course;
using namespace darts::test;

namespace {

// Gives null both when no object has this name and when the object carries no Target.
Target* TargetNamed(Engine& e, const std::string& name) {
    GameObject* o = e.Find(name);
    return o ? o->GetComponent<Target>() : nullptr;
}

// The manager is used without a check, so a course scene must have been started first.
Player* ThePlayer() {
    return PlayerManager::Instance()->GetPlayer();
}

// The arrow leaves the bow, as at a release, without flying anywhere yet.
Arrow* ArrowInFlight() {
    Player* p = ThePlayer();
    // The order counts: WaitInit first brings player and arrow back to waiting, so the helper can
    // be called again after an arrow has stuck in a target. Only then is the state set to Shot and
    // the arrow released.
    p->WaitInit();
    p->SetNowState(Player::State::Shot);
    Arrow* a = p->GetArrow();
    a->ShotInit();
    return a;
}

}  // namespace

// The table of single shots has three places, but the total has no such limit: a fourth shot finds
// no place of its own and still adds its points.
TEST(CoursePost, KeepsThreeShotScoresAndRefusesAFourth) {
    CourseFixture f;
    f.Start("RidgePost1");
    f.SkipStart();
    StageManager* sm = StageManager::Instance();
    for (int i = 1; i <= 4; ++i) {
        sm->SetScore(i);
        sm->SetOneThrowScore();
        sm->ReturnWait();
    }
    EXPECT_EQ(sm->ThrowScore(0), 1);
    EXPECT_EQ(sm->ThrowScore(1), 2);
    EXPECT_EQ(sm->ThrowScore(2), 3);
    // This has to stand before the next read. Storing the fourth shot logs nothing; the message
    // comes from asking for ThrowScore(3), which also gives 0.
    EXPECT_FALSE(f.Logged("error：ThrowScore length is over"));
    EXPECT_EQ(sm->ThrowScore(3), 0);
    EXPECT_TRUE(f.Logged("error：ThrowScore length is over"));
    // 1 + 2 + 3 + 4, the fourth shot included.
    EXPECT_EQ(sm->NowPostScore(), 10);
}

TEST(CoursePost, AHitAfterTheLimitAddsNoPoints) {
    CourseFixture f;
    f.Start("ArrowTest");
    f.SkipStart();
    StageManager* sm = StageManager::Instance();
    Arrow* a = ArrowInFlight();
    // The limit passes while the arrow is already in the air, so the hit is still reported as an
    // event, only with "counted" false.
    sm->SetTimeOverFlg(true);
    GameObject* face = f.engine.Find("target");
    // The point is the middle of the face, worth a full ten in time, so a score of 0 can only come
    // from the limit.
    a->HitTarget(face->GetComponent<BoxCollider>(), face->GetTransform().Position());
    EXPECT_EQ(sm->NowPostScore(), 0);
    ASSERT_EQ(f.Lines("hit").size(), 1u);
    EXPECT_EQ(EventField(f.Lines("hit")[0], "counted"), "false");
    EXPECT_EQ(ThePlayer()->NowState(), Player::State::Shot);
}

TEST(CoursePost, WindPatternIsDrawnByPercent) {
    CourseFixture f;
    f.Start("MeadowPost2");  // 40 % power 2 at 0, 40 % power 2 at 180, 20 % power 1 at 90
    f.SkipStart();
    StageManager* sm = StageManager::Instance();
    struct Case {
        int draw;
        float direct, power;
    } cases[] = {{0, 0, 2}, {40, 0, 2}, {41, 180, 2}, {80, 180, 2}, {81, 90, 1}, {99, 90, 1}};
    // The percentages add up to upper bounds that belong to their own pattern: draws up to 40 take
    // the first, 41 to 80 the second and 81 to 99 the third.
    for (const Case& c : cases) {
        sm->ChangeWind(c.draw);
        EXPECT_EQ(sm->NowWindDirect(), c.direct) << c.draw;
        EXPECT_EQ(sm->NowWindPower(), c.power) << c.draw;
    }
}

TEST(CourseArrow, ScoresTheRingAtTheHitPointAndFliesOnPastABoxCorner) {
    CourseFixture f;
    f.Start("ArrowTest");
    f.SkipStart();
    GameObject* face = f.engine.Find("target");
    auto* box = face->GetComponent<BoxCollider>();
    Transform& t = face->GetTransform();
    const float w = box->size.x;
    struct Case {
        float x, y;  // across the face, in face widths from its centre
        int ring;    // 0: not scored
        bool centre;
    } cases[] = {
        {0, 0, 10, true},          // the exact centre
        {0.04f, 0, 10, true},      // near it
        {0, -0.28f, 5, false},     //
        {0.47f, 0.1f, 1, false},   //
        {0.46f, 0.46f, 0, false},  // inside the box, outside the round face
    };
    for (const Case& c : cases) {
        // The event lines pile up over the cases, so each case compares with the number before its
        // own shot.
        size_t hits = f.Lines("hit").size();
        Arrow* a = ArrowInFlight();
        Game::Instance()->WaitInit();
        // The offsets follow the face's own right and up axes. For the last case 0.46 both ways is
        // 0.65 widths from the centre, well past half a width, although each offset alone is
        // inside the box. 0.47 with 0.1 is 0.48 and still earns ring 1.
        Vec3 p = t.Position() + t.Right() * (c.x * w) + t.Up() * (c.y * w) + t.Forward() * 0.01f;
        a->HitTarget(box, p);
        if (c.ring == 0) {
            EXPECT_FALSE(a->HitFlg()) << c.x << "," << c.y;
            EXPECT_FALSE(Game::Instance()->IsHitMiss());  // a later hit must still count
            EXPECT_TRUE(a->InFlight());
            EXPECT_EQ(f.Lines("hit").size(), hits);
            continue;
        }
        ASSERT_EQ(f.Lines("hit").size(), hits + 1);
        EXPECT_EQ(EventField(f.Lines("hit").back(), "ring"), std::to_string(c.ring)) << c.x;
        EXPECT_EQ(Game::Instance()->IsHitCenter(), c.centre) << c.x;
        EXPECT_TRUE(a->HitFlg());
        EXPECT_FALSE(a->InFlight());
        EXPECT_EQ(a->Object().Parent(), face);  // stuck in the target
        f.Run(0.1);
    }
}

// A shot at a named target through the real pad, flown to its end at a given frame rate;
// returns where the hit event says it struck.
static std::string FlyAt(double dt, float arrowPower, int windPower) {
    CourseFixture f;
    // This must come before Start, which already runs a frame. Play counts the same steps, so its
    // 30 seconds are game time: about 900 frames at 1/30 and 4320 at 1/144.
    f.dt = dt;
    f.Start("ArrowTest", "bow-shoot target\nwait-event hit\n");
    f.SkipStart();
    ThePlayer()->arrowPower = arrowPower;
    if (windPower) {
        // One pattern with a push to the right.
        std::vector<CourseInfo> list = Game::Instance()->GetCourseInfoArray();
        // The fields are direction, percent and power. With 100 percent on one pattern, the draw
        // of 0 below is certain to pick it.
        list[0].windData = {{0, 100, windPower}};
        // The list is a copy, so the change has to be handed back, and ChangeWind then makes it
        // the wind of the running post.
        Game::Instance()->SetCourseInfo(list);
        StageManager::Instance()->ChangeWind(0);
    }
    EXPECT_TRUE(f.Play(30)) << f.Where();
    auto hits = f.Lines("hit");
    // Without a hit the text is empty, and the callers' comparisons then fail.
    return hits.empty() ? "" : hits[0];
}

TEST(CourseArrow, AFastArrowStillStopsInTheTarget) {
    // A strong shot and long frames leave wide gaps between one position and the next, so the
    // arrow could pass the face if only the places at frame ends were looked at.
    std::string hit = FlyAt(1.0 / 30, 400, 0);
    EXPECT_EQ(EventString(hit, "target"), "target");
    EXPECT_EQ(EventField(hit, "miss"), "false");
}

TEST(CourseArrow, WindPushesTheSameAtAnyFrameRate) {
    // Aimed for the wind's drift: it lands in the middle whether the game draws 30 or 144
    // frames a second.
    for (double dt : {1.0 / 30, 1.0 / 144}) {
        std::string hit = FlyAt(dt, 60, 3);
        EXPECT_EQ(EventString(hit, "target"), "target") << dt;
        EXPECT_EQ(EventField(hit, "ring"), "10") << dt << " " << hit;
    }
}

TEST(CourseArrow, AnArrowPastTheTargetsOrHeadingAwayIsAMiss) {
    CourseFixture f;
    f.Start("MeadowPost1");  // targets 30 m ahead
    f.SkipStart();
    auto* map = MapObjectManager::Instance();
    // The three targets stand in one row, which makes the nearest and farthest distance the same.
    EXPECT_NEAR(map->MostFarObj(), 30, 0.01f);
    EXPECT_NEAR(map->MostNearObj(), 30, 0.01f);
    GameObject probe(f.engine, "probe");
    // The probe stands 10 m short of the row and faces it. Turned by 70 degrees from the same
    // spot, it no longer has a target in view.
    probe.GetTransform().SetPosition({0, 1, 20});
    EXPECT_TRUE(map->VisualFieldChack(probe, 30));
    probe.GetTransform().SetRotation(Quat::AngleAxis(70, Vec3::Up()));
    EXPECT_FALSE(map->VisualFieldChack(probe, 30));

    struct Case {
        Vec3 at;
        float yaw;
        // The row is at 30 m. Half a metre beyond it is not yet a miss, one and a half is, and an
        // arrow at 31.2 m turned 60 degrees aside is one too.
        bool miss;
    } cases[] = {{{0, 3, 31.5f}, 0, true}, {{0, 3, 30.5f}, 0, false}, {{0, 3, 31.2f}, 60, true}};
    for (const Case& c : cases) {
        Arrow* a = ArrowInFlight();
        auto* body = a->Object().GetComponent<Rigidbody>();
        a->GetTransform().SetPosition(c.at);
        a->GetTransform().SetRotation(Quat::AngleAxis(c.yaw, Vec3::Up()));
        // Without gravity the arrow does not start to fall during the one frame that is judged.
        // The same body serves the next case, so gravity is turned on again at the end of the
        // pass.
        body->SetUseGravity(false);
        body->ResetSweep();
        size_t before = f.Lines("hit").size();
        f.engine.Frame(f.dt);
        EXPECT_EQ(f.Lines("hit").size() > before, c.miss) << c.at.z << " " << c.yaw;
        if (c.miss) {
            EXPECT_EQ(EventField(f.Lines("hit").back(), "miss"), "true");
        }
        body->SetUseGravity(true);
    }
}

TEST(CourseTargets, OderRaisesEachInTurnAndStopsAfterTheLast) {
    CourseFixture f;
    f.Start("MeadowPost1");  // left, middle, right, no loop
    f.SkipStart();
    auto* map = MapObjectManager::Instance();
    Target* t[3] = {TargetNamed(f.engine, "left"), TargetNamed(f.engine, "middle"),
                    TargetNamed(f.engine, "right")};
    // The target needs time to change its state, so 1.2 seconds pass here and after each hit
    // before the states are read.
    f.Run(1.2);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(t[j]->IsActive(), j == i) << i << " " << j;
        map->HitTarget(t[i]);
        // HitTarget deals with the target that was struck, and the update then raises the next.
        // After "left" is hit in pass 0, pass 1 finds only "middle" up.
        map->ActiveTargetUpdate();
        f.Run(1.2);
    }
    for (Target* x : t) EXPECT_EQ(x->state, Target::State::Wait);
    // The extra wait shows that the order does not begin again after the last target.
    f.Run(3);
    EXPECT_TRUE(map->IsAllDown());
}

TEST(CourseTargets, RandomKeepsTwoStandingAcrossAHit) {
    CourseFixture f;
    f.Start("MeadowPost2");  // three targets, two kept up
    f.SkipStart();
    auto* map = MapObjectManager::Instance();
    f.Run(2);
    ASSERT_EQ(map->ActiveCount(), 2);
    // Either of the two standing targets will do; the loop ends with the last one in the list.
    Target* hit = nullptr;
    for (Target* t : map->Targets())
        if (t->state == Target::State::Active) hit = t;
    ASSERT_NE(hit, nullptr);
    map->HitTarget(hit);
    map->ActiveTargetUpdate();
    // The third is rising before the hit one falls: two stand all along.
    EXPECT_EQ(hit->state, Target::State::BreakDown);
    // The count is still two in the very moment of the hit, so a target that has begun to rise is
    // counted and one that is falling is not.
    EXPECT_EQ(map->ActiveCount(), 2);
    f.Run(2);
    EXPECT_EQ(map->ActiveCount(), 2);
    EXPECT_EQ(hit->state, Target::State::Wait);
}

TEST(CourseTargets, TimeWavesComeNearThenMediumThenDistantThenOneOfEach) {
    CourseFixture f;
    f.Start("RidgePost1");  // waves every 10 s; a target falls after its second hit
    f.SkipStart();
    auto* map = MapObjectManager::Instance();
    // Counts the raised targets whose name begins with the prefix; rfind from position 0 can match
    // only at the start.
    auto standing = [&](const std::string& prefix) {
        int n = 0;
        for (Target* t : map->Targets())
            n += t->IsActive() && t->Object().Name().rfind(prefix, 0) == 0;
        return n;
    };
    f.Run(1.2);
    EXPECT_EQ(standing("near"), 1);
    EXPECT_EQ(standing("medium") + standing("distant"), 0);
    // Two hits fell the wave's only target: the next wave comes at once.
    Target* near = nullptr;
    for (Target* t : map->Targets())
        if (t->IsActive()) near = t;
    ASSERT_NE(near, nullptr);
    // The first hit leaves the target up and the second fells it, as this post asks for two.
    near->AddHitCount();
    EXPECT_TRUE(near->IsActive());
    near->AddHitCount();
    EXPECT_EQ(near->state, Target::State::BreakDown);
    f.Run(1.2);
    EXPECT_EQ(standing("medium"), 1);
    EXPECT_EQ(standing("near") + standing("distant"), 0);
    // The medium wave began about 1.2 seconds ago, so this ends near 11.7 seconds, past one change
    // of 10 seconds. The next wait ends near 22.2, past the second, and neither skips a wave.
    f.Run(10.5);
    EXPECT_EQ(standing("distant"), 1);
    EXPECT_EQ(standing("near") + standing("medium"), 0);
    f.Run(10.5);
    EXPECT_EQ(standing("near"), 1);
    EXPECT_EQ(standing("medium"), 1);
    EXPECT_EQ(standing("distant"), 1);
    // Near, medium, distant and the mixed wave make four, the early change after the two hits
    // included.
    EXPECT_EQ(map->ElapsedCount(), 4);
}

TEST(CourseTargets, ATargetAlreadyUpStandsAtOnce) {
    CourseFixture f;
    f.Start("ArrowTest");
    f.SkipStart();
    Target* t = TargetNamed(f.engine, "target");
    ASSERT_EQ(t->state, Target::State::Active);
    // Raising a target that is already up must not send it back through the rise.
    t->GetUpTarget();
    EXPECT_EQ(t->state, Target::State::Active);
    t->BreakDownTarget();
    EXPECT_EQ(t->state, Target::State::BreakDown);
    f.Run(1.2);
    EXPECT_EQ(t->state, Target::State::Wait);
    // A target that is down stays in Wait: felling it again starts no second fall.
    t->BreakDownTarget();
    EXPECT_EQ(t->state, Target::State::Wait);
}

TEST(CourseArcher, AnEarlyReleaseDoesNotShootAndFullInputTurnsToTheLimits) {
    CourseFixture f;
    // The draw is held for only 0.3 seconds, too short for a shot, so the release has to bring the
    // archer back to waiting without a "shot" event.
    f.Start("ArrowTest", "bow-draw\nwait 0.3\nbow-release\nwait 0.2\n");
    f.SkipStart();
    ASSERT_TRUE(f.Play(10)) << f.Where();
    EXPECT_TRUE(f.Lines("shot").empty());
    EXPECT_EQ(ThePlayer()->NowState(), Player::State::Wait);
    Player* p = ThePlayer();
    // The scene's reach: 12 up, 8 down, 20 to either side.
    struct Case {
        Vec2 in;
        float pitch, yaw;
    } cases[] = {{{0, 1}, -12, 0}, {{0, -1}, 8, 0}, {{1, 0}, 0, 20}, {{-1, 0}, 0, -20}};
    // A negative pitch looks up, so full input upward gives -12 and downward 8. The yaw has the
    // sign of the sideways input.
    for (const Case& c : cases) {
        Quat want = Quat::Euler(c.pitch, c.yaw, 0);
        // The angle between the rotations is compared, not their components, because two
        // quaternions of opposite sign mean the same rotation.
        EXPECT_LT(AngleBetween(p->AimRotation(c.in), want), 0.1f) << c.in.x << "," << c.in.y;
    }
}
