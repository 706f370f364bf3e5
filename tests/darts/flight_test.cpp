// Aiming and flight: the flick rule and its nudge through the real input path, refused
// presses, the stepped flight against the guide line, the depth limit, and the aim points
// each flown at through the physics contact.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "opponents/enemy_manager.h"
#include "platform/physics/physics.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Reads a pair written as "[x,y]", the form the nudge has in a throw event: "[0.05,-0.01]" gives x
// 0.05 and y -0.01. The comma has to follow the first number directly, because sscanf matches it
// literally.
Vec2 ParsePair(const std::string& text) {
    Vec2 v;
    std::sscanf(text.c_str(), "[%f,%f]", &v.x, &v.y);
    return v;
}

// A dart of the template, standing at pos, started and ready to throw.
Darts* NewDart(ThrowFixture& f, Vec3 pos) {
    // The root is placed before the first frame runs, so the dart starts up already at pos. What
    // is returned is the Darts component found at or below the root; to move or read the whole
    // dart, tests go back up through ThrowFixture::Root.
    GameObject* root = f.engine.Instantiate("darts_arrow");
    root->GetTransform().SetPosition(pos);
    f.Frame();
    f.Frame();
    return root->GetComponentInChildren<Darts>();
}

// Sets just the scene name and the rules and leaves the other fields at their defaults. The tests
// keep the record in a local declared before the fixture that gets its address, so it outlives the
// fixture.
StageRecord TutorialStage() {
    StageRecord s;
    s.scene = "TableTest";
    s.rules = StageFlowBase::Rules::Tutorial;
    return s;
}

}  // namespace

TEST(Flick, NudgeGrowsWithTheFlickAndIsClamped) {
    struct Case {
        Vec2 diff;
        float x, y;
    } cases[] = {
        {{0, 30}, 0, -0.01f},         {{0, 40}, 0, 0.0075f},        {{0, 50}, 0, 0.025f},
        {{0, 120}, 0, 0.025f},        {{85, 30}, 0.05f, -0.01f},    {{-85, 30}, -0.05f, -0.01f},
        {{42.5f, 30}, 0.05f, -0.01f}, {{17, 35}, 0.02f, -0.00125f},
    };
    for (const Case& c : cases) {
        Vec3 n = DartsController::FlickNudge(c.diff);
        EXPECT_NEAR(n.x, c.x, 1e-6f) << c.diff.x << "," << c.diff.y;
        EXPECT_NEAR(n.y, c.y, 1e-6f) << c.diff.x << "," << c.diff.y;
        EXPECT_EQ(n.z, 0);
    }
}

// Pins the threshold from both sides: 29 pixels up leaves the dart in the hand, 30 throws it. The
// nudges are those of the FlickNudge table, but here they are read back from the throw event after
// a press and a move of the pointer.
TEST(Flick, RealPointerFlickThrowsFromThirtyPixelsUp) {
    struct Case {
        Vec2 move;
        bool throws;
        Vec2 nudge;
    } cases[] = {
        {{0, 29}, false, {}},
        {{0, 30}, true, {0, -0.01f}},
        {{0, 40}, true, {0, 0.0075f}},
        {{0, 55}, true, {0, 0.025f}},
        {{85, 30}, true, {0.05f, -0.01f}},
    };
    for (const Case& c : cases) {
        // A fresh match for each case, because a throw uses up the dart and raises the shot count
        // that is expected to be exactly 1.
        ThrowFixture f("ZeroOne1");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        f.PressAndMove(d, c.move);
        EXPECT_EQ(d->IsShot(), c.throws) << c.move.y;
        auto throws = f.Of("throw");
        // Fatal on a mismatch, since throws[0] is read below when a throw is expected.
        ASSERT_EQ(throws.size(), c.throws ? 1u : 0u) << c.move.y;
        if (c.throws) {
            Vec2 n = ParsePair(JsonField(throws[0], "nudge"));
            EXPECT_NEAR(n.x, c.nudge.x, 1e-5f);
            EXPECT_NEAR(n.y, c.nudge.y, 1e-5f);
            EXPECT_FALSE(d->IsMove());
            EXPECT_EQ(f.flow->DartsShotCount(), 1);
            EXPECT_FALSE(f.flow->IsDartsRoomMove());
        } else {
            // Short of the threshold the drag simply goes on: the dart still follows the pointer
            // and the room keeps swaying. A throw ends both.
            EXPECT_TRUE(d->IsMove());
            EXPECT_TRUE(f.flow->IsDartsRoomMove());
        }
    }
}

// A finger lifted in the very frame it flicks, or a frame or two later, throws all the same.
TEST(Flick, AFlickReleasedInItsOwnFrameOrJustAfterStillThrows) {
    struct Case {
        float up;
        int releaseAfter;  // frames after the flick frame; 0: in it
        bool throws;
    } cases[] = {{40, 0, true}, {40, 1, true}, {40, 2, true}, {30, 0, true}, {29, 0, false}};
    for (const Case& c : cases) {
        ThrowFixture f("ZeroOne1");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        Vec2 at = d->Object().GetComponent<DartsController>()->ScreenPosition();
        f.Frame([at](Input& in) { in.PointerDown(at); });
        Vec2 to = at + Vec2(0, c.up);
        bool now = c.releaseAfter == 0;
        f.Frame([to, now](Input& in) {
            in.PointerMove(to);
            if (now) in.PointerUp();
        });
        for (int i = 1; i < c.releaseAfter; ++i) f.Frame();
        if (!now) f.Release();
        f.Run(0.1);
        auto throws = f.Of("throw");
        EXPECT_EQ(d->IsShot(), c.throws) << c.up << " released after " << c.releaseAfter;
        ASSERT_EQ(throws.size(), c.throws ? 1u : 0u);
        if (c.throws) {
            Vec2 n = ParsePair(JsonField(throws[0], "nudge"));
            EXPECT_NEAR(n.y, DartsController::FlickNudge({0, c.up}).y, 1e-5f);
            EXPECT_TRUE(f.Of("aim").back().find("release") == std::string::npos);
        } else {
            EXPECT_NE(f.Of("aim").back().find("\"release\""), std::string::npos);
            EXPECT_FALSE(d->IsMove());
        }
    }
}

// The flick is a speed in design pixels per 1/60 s: the same hand throws alike at any frame
// rate and in any window, and at 60 frames a second in 1280 x 720 it is pixels per frame.
TEST(Flick, TheSameHandThrowsTheSameAtAnyFrameRateAndWindowSize) {
    struct Size {
        int w, h;
    };
    struct Speed {
        Vec2 v;  // design pixels per 1/60 s
        bool throws;
        Vec2 nudge;
    };
    const Speed speeds[] = {
        {{0, 29}, false, {}},
        {{0, 30}, true, {0, -0.01f}},
        {{0, 40}, true, {0, 0.0075f}},
        {{85, 30}, true, {0.05f, -0.01f}},
    };
    for (double fps : {30.0, 45.0, 60.0, 120.0, 144.0}) {
        for (Size size : {Size{1280, 720}, Size{1920, 1080}, Size{1024, 768}, Size{2560, 1440}}) {
            ThrowFixture f("ZeroOne1");
            f.dt = 1.0 / fps;
            f.backend.width = size.w;
            f.backend.height = size.h;
            const std::string where = std::to_string(int(fps)) + " fps, " + std::to_string(size.w) +
                                      "x" + std::to_string(size.h);
            size_t thrown = 0;
            for (const Speed& sp : speeds) {
                Darts* d = f.WaitThrowable();
                ASSERT_NE(d, nullptr) << where;
                float frames = float(60 / fps);
                Vec2 move(sp.v.x * float(size.w) / 1280 * frames,
                          sp.v.y * float(size.h) / 720 * frames);
                f.PressAndMove(d, move);
                EXPECT_EQ(d->IsShot(), sp.throws) << where << ", " << sp.v.y << " up";
                if (!sp.throws) {
                    f.Release();
                    continue;
                }
                auto throws = f.Of("throw");
                ASSERT_EQ(throws.size(), ++thrown) << where;
                Vec2 n = ParsePair(JsonField(throws.back(), "nudge"));
                EXPECT_NEAR(n.x, sp.nudge.x, 1e-4f) << where << ", " << sp.v.x << " across";
                EXPECT_NEAR(n.y, sp.nudge.y, 1e-4f) << where << ", " << sp.v.y << " up";
                f.Release();
            }
        }
    }
}

// Input that is not a position on the screen, fed to a real match while the dart is held:
// the dart still lands, thrown by the input itself or by an ordinary flick after it.
TEST(Flick, AbsurdPointerInputNeverStopsADartFromLanding) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(Input&, Vec2 at)> feed;
    } cases[] = {
        {"move nan nan",
         [=](Input& in, Vec2) {
             in.PointerMove({nan, nan});
         }},
        {"move inf 0",
         [=](Input& in, Vec2) {
             in.PointerMove({inf, 0});
         }},
        {"move 640 -inf",
         [=](Input& in, Vec2) {
             in.PointerMove({640, -inf});
         }},
        {"move 1e38 1e38",
         [](Input& in, Vec2) {
             in.PointerMove({1e38f, 1e38f});
         }},
        {"move 640 -1e30",
         [](Input& in, Vec2) {
             in.PointerMove({640, -1e30f});
         }},
        {"flick by 1e30 up", [](Input& in, Vec2 at) { in.PointerMove(at + Vec2(0, 1e30f)); }},
        {"flick by 1e30 aside", [](Input& in, Vec2 at) { in.PointerMove(at + Vec2(-1e30f, 40)); }},
        {"release at nan",
         [=](Input& in, Vec2) {
             in.PointerMove({nan, nan});
             in.PointerUp();
         }},
        {"finger at nan",
         [=](Input& in, Vec2) {
             in.FingerDown(0, {nan, nan});
             in.FingerMove(0, {inf, nan});
         }},
    };
    for (const Case& c : cases) {
        ThrowFixture f("ZeroOne1");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        auto* controller = d->Object().GetComponent<DartsController>();
        Vec2 at = controller->ScreenPosition();
        f.Frame([at](Input& in) { in.PointerDown(at); });
        f.Frame([&](Input& in) { c.feed(in, at); });
        f.Run(0.2);
        if (!d->IsShot()) {
            // Not a flick: let go, take the dart where it stands and flick it properly.
            f.Release();
            f.Run(0.1);
            f.PressAndMove(d, {0, 40});
        }
        EXPECT_TRUE(d->IsShot()) << c.what;
        bool landed = f.RunUntil([&] { return !f.Of("dart").empty(); }, 5);
        EXPECT_TRUE(landed) << c.what;
        Vec3 p = ThrowFixture::Root(d).GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
    }
    // A throw asked for with a nudge that is not a number flies without one.
    ThrowFixture f("ZeroOne1");
    Darts* d = f.WaitThrowable();
    ASSERT_NE(d, nullptr);
    d->Shot(Vec3(nan, inf, 0));
    EXPECT_TRUE(f.RunUntil([&] { return !f.Of("dart").empty(); }, 5));
}

TEST(Flick, ReleaseWithoutFlickPutsTheDartDownAndAPressResumes) {
    ThrowFixture f("ZeroOne1");
    Darts* d = f.WaitThrowable();
    ASSERT_NE(d, nullptr);
    GameObject* cursor = f.engine.Find("PlayerCamera/TargetPoint");
    ASSERT_NE(cursor, nullptr);
    // 20 pixels up is under the 30 a throw needs, so the dart is being aimed and the cursor shows,
    // but nothing is thrown yet.
    f.PressAndMove(d, {12, 20});
    EXPECT_TRUE(d->IsMove());
    EXPECT_TRUE(cursor->ActiveInHierarchy());
    f.Release();
    EXPECT_FALSE(d->IsMove());
    EXPECT_FALSE(d->IsShot());
    EXPECT_FALSE(f.flow->IsDartsRoomMove());
    EXPECT_FALSE(cursor->ActiveInHierarchy());
    // The depth is compared again after half a second: a dart that had been let go into flight
    // would have moved along z.
    Vec3 left = ThrowFixture::Root(d).GetTransform().Position();
    f.Run(0.5);
    EXPECT_EQ(ThrowFixture::Root(d).GetTransform().Position().z, left.z);
    EXPECT_TRUE(f.Of("throw").empty());
    // Pressed again where it was left, it aims and throws.
    f.PressAndMove(d, {0, 35});
    EXPECT_TRUE(d->IsShot());
    EXPECT_EQ(f.Of("throw").size(), 1u);
}

// Each reason is applied alone to a dart that was ready to throw, so each must be enough by itself
// to refuse the press. The handler is called directly, which leaves the pointer's own hit testing
// out of the result.
TEST(Flick, PressIsRefusedWhenThePlayerMayNotThrow) {
    enum class Why { EnemyTurn, AfterThrow, Disqualified, NoTouch };
    for (Why why : {Why::EnemyTurn, Why::AfterThrow, Why::Disqualified, Why::NoTouch}) {
        ThrowFixture f("ZeroOne1");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        auto* c = d->Object().GetComponent<DartsController>();
        switch (why) {
            case Why::EnemyTurn:
                f.flow->SetIsPlayerTurn(false);
                break;
            case Why::AfterThrow:
                d->SetIsShot(true);
                break;
            case Why::Disqualified:
                f.flow->SetIsDisqualificationPlayer(true);
                break;
            case Why::NoTouch:
                f.flow->SetIsCanTouch(false);
                break;
        }
        c->ButtonDownDartsController();
        EXPECT_FALSE(d->IsMove()) << int(why);
        EXPECT_FALSE(c->IsDragging()) << int(why);
    }
}

TEST(Flight, ZeroNudgeFollowsTheGuideLineWithinTheStepError) {
    StageRecord s = TutorialStage();
    ThrowFixture f(s.scene, &s);
    Darts* d = NewDart(f, {0, 2.52f, 1.1f});
    ASSERT_NE(d, nullptr);
    GameObject* cursor = f.engine.Find("PlayerCamera/TargetPoint");
    ASSERT_NE(cursor, nullptr);
    // Off the board, up and to the side: a long curve through empty air until the wall.
    cursor->GetTransform().SetPosition({0.15f, 2.75f, 2.2f});
    Vec3 start = ThrowFixture::Root(d).GetTransform().Position();
    d->Target = cursor->GetTransform().Position();
    d->SetLocus(start);
    auto curve = d->secondsDist;
    auto times = d->IntervalTime;
    d->Shot(Vec3(0, 0, 0));
    double t0 = f.engine.GetTime().fixedTime;
    int compared = 0;
    for (int frame = 0; frame < 40 && !d->IsFirstHit(); ++frame) {
        f.Frame();
        if (d->IsFirstHit()) break;  // settled on what it touched
        float t = float(f.engine.GetTime().fixedTime - t0);
        Vec3 p = ThrowFixture::Root(d).GetTransform().Position() - start;
        for (int i = 0; i < Darts::MAX_VERTEX; ++i) {
            if (std::fabs(times[size_t(i)] - t) > 1e-4f) continue;
            EXPECT_NEAR(p.x, curve[size_t(i)].x, 1e-4f) << t;
            EXPECT_NEAR(p.z, curve[size_t(i)].z, 1e-4f) << t;
            float below = curve[size_t(i)].y - p.y;
            EXPECT_GE(below, -1e-4f) << t;
            EXPECT_NEAR(below, t * float(f.engine.GetTime().fixedDeltaTime), 2e-4f) << t;
            ++compared;
        }
    }
    EXPECT_GE(compared, 5);
}

TEST(Flight, StopsAtTheDepthLimitWhenNothingIsTouched) {
    StageRecord s = TutorialStage();
    ThrowFixture f(s.scene, &s);
    Darts* d = NewDart(f, {0, 2.52f, 1.1f});
    ASSERT_NE(d, nullptr);
    // Nothing to touch: every collider of the room switched off.
    std::vector<Collider*> colliders;
    f.engine.FindComponents(colliders);
    for (Collider* c : colliders) {
        // Colliders attached to a rigidbody stay on; only the fixed ones are taken out of the
        // dart's way.
        if (c->AttachedRigidbody() == nullptr) c->SetEnabled(false);
    }
    d->Shot(Vec3(0, 0, 0));
    f.Run(1.5);
    Vec3 p = ThrowFixture::Root(d).GetTransform().Position();
    EXPECT_TRUE(d->isDartsStop);
    EXPECT_GE(p.z, 2.4f);
    // DARTS_VELOCITY times DT is the way flown in one step. The dart moves in whole steps, so it
    // may come to rest a little past 2.4, but by less than two steps.
    EXPECT_LT(p.z, 2.4f + 2 * Darts::DARTS_VELOCITY * float(ThrowFixture::DT));
    EXPECT_FALSE(d->IsFirstHit());
    // Stopping at the limit is not a landing: no first hit is set and no dart event is written.
    EXPECT_TRUE(f.Of("dart").empty());
    f.Run(0.5);
    EXPECT_EQ(ThrowFixture::Root(d).GetTransform().Position().z, p.z);
}

// Every aim point, flown at from where the opponent's darts start, lands on what it names.
TEST(AimPoints, EachLandsOnTheAreaItNames) {
    StageRecord s = TutorialStage();
    ThrowFixture f(s.scene, &s);
    ASSERT_NE(f.flow, nullptr);
    auto points = MatchAimPoints();
    ASSERT_EQ(points.size(), 91u);
    GameObject* list = f.engine.Find("TargetList");
    ASSERT_NE(list, nullptr);
    GameObject* cursor = f.engine.Find("PlayerCamera/TargetPoint");
    ASSERT_NE(cursor, nullptr);
    for (const AimPoint& p : points) {
        GameObject* point = list->FindChild(p.name);
        ASSERT_NE(point, nullptr) << p.name;
        Darts* d = NewDart(f, {0, 2.56f, 1});
        ASSERT_NE(d, nullptr);
        // The root is kept because it is what gets destroyed at the end of the round, and the dart
        // component goes with it.
        GameObject* root = &ThrowFixture::Root(d);
        // Moving the cursor is all the aiming done here; the test doesn't set the dart's Target
        // itself.
        cursor->GetTransform().SetPosition(point->GetTransform().Position());
        d->Shot(Vec3(0, 0, 0));
        ASSERT_TRUE(f.RunUntil([&] { return d->IsFirstHit(); }, 2)) << p.name;
        EXPECT_EQ(d->hitTag, p.tag) << p.name;
        // The landed dart is removed, and a frame run, before the next one flies, so that no dart
        // can strike an earlier one stuck in the board.
        f.engine.Destroy(root);
        f.Frame();
    }
}

TEST(Flick, TimeUpsTakeTheDartOutOfTheHand) {
    // Zero-one: the drag stops and the guide goes; the gauge then throws the dart itself.
    {
        ThrowFixture f("ZeroOne1");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        // 10 pixels is too short for a throw, so the dart is still in the hand when the time runs
        // out.
        f.PressAndMove(d, {0, 10});
        auto* c = d->Object().GetComponent<DartsController>();
        ASSERT_TRUE(c->IsDragging());
        auto* hud = DartsInGameGUIManager::Instance();
        ASSERT_NE(hud, nullptr);
        // Switching the gauge update off stands for the time running out. The controller reacts in
        // the frame that follows, not inside this call.
        hud->SetIsGaugeUpdateZeroOne(false);
        f.Frame();
        EXPECT_FALSE(c->IsDragging());
        EXPECT_FALSE(d->IsMove());
        EXPECT_FALSE(f.engine.Find("PlayerCamera/TargetPoint"));
    }
    // Black Jack: the player is out of the round and the dart is put away.
    {
        ThrowFixture f("BlackJack1_21");
        Darts* d = f.WaitThrowable();
        ASSERT_NE(d, nullptr);
        f.PressAndMove(d, {0, 10});
        auto* hud = DartsInGameGUIManager::Instance();
        ASSERT_NE(hud, nullptr);
        hud->SetIsGaugeUpdateBlackJack(false);
        f.Frame();
        EXPECT_FALSE(d->Object().GetComponent<DartsController>()->IsDragging());
        EXPECT_TRUE(f.flow->IsDisqualificationPlayer());
        // Put away means that the root sits exactly at the origin.
        Vec3 p = ThrowFixture::Root(d).GetTransform().Position();
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 0);
        EXPECT_FALSE(d->IsFirstHit());  // put away through the floor, it scores nothing
    }
}

// The opponent's darts drift towards their aim points while the room sways, and the room
// snaps back at the throw, so each lands on what its aim point names.
TEST(AimPoints, OpponentDartsLandOnTheirTargets) {
    ThrowFixture f("ZeroOne2");  // the opponent throws first
    auto* enemy = EnemyManager::Instance();
    ASSERT_NE(enemy, nullptr);
    // Set before the opponent's first throw, one name for each dart. The number in a name is the
    // points, while the tag names the segment: "60_Triple" is 3 * 20 and lands on TripleScore20,
    // "38_double" is 2 * 19 and lands on DoubleScore19.
    enemy->SetScriptedTargets({"60_Triple", "3_in", "38_double"});
    ASSERT_TRUE(f.RunUntil([&] { return f.Of("dart").size() >= 3; }, 40));
    auto darts = f.Of("dart");
    const char* want[] = {"\"TripleScore20\"", "\"Score03\"", "\"DoubleScore19\""};
    // JsonField hands back a string value with its quotes on, so the expected texts carry them
    // too.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(JsonField(darts[size_t(i)], "side"), "\"enemy\"") << i;
        EXPECT_EQ(JsonField(darts[size_t(i)], "tag"), want[i]) << i;
    }
}
