// The throw camera's follow rules, the return after a landing, and the swaying room.
#include <cmath>

#include "darts/darts_room_move.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

TEST(DartsCamera, AimingWindowsHoldEachAxisAtItsEdge) {
    const Vec3 cam(0.1f, 2.6f, 0.7f);
    struct Case {
        Vec3 dart;
        bool moveX, moveY;
    } cases[] = {
        {{0, 2.85f, 1.2f}, true, false},    {{0, 2.15f, 1.2f}, true, false},
        {{0.35f, 2.5f, 1.2f}, false, true}, {{-0.35f, 2.5f, 1.2f}, false, true},
        {{0.5f, 3.0f, 1.2f}, false, false}, {{0.2f, 2.3f, 1.2f}, true, true},
    };
    for (const Case& c : cases) {
        bool upDown = false, leftRight = false;
        Vec3 n = DartsCamera::AimFollow(cam, c.dart, &upDown, &leftRight);
        EXPECT_EQ(n.x == cam.x, !c.moveX) << c.dart.x << "," << c.dart.y;
        EXPECT_EQ(n.y == cam.y, !c.moveY) << c.dart.x << "," << c.dart.y;
        EXPECT_EQ(leftRight, !c.moveX);
        EXPECT_EQ(upDown, !c.moveY);
        EXPECT_EQ(n.z, cam.z);
    }
    Vec3 home = DartsCamera::AimFollow(cam, {0, 2.5f, 1.2f});
    EXPECT_NEAR(home.x, 0, 1e-6f);
    EXPECT_NEAR(home.y, 2.6703f, 1e-4f);
    // The inverse gives back the dart that puts the camera there.
    Vec2 d = DartsCamera::AimDartFor({0.12f, 2.7f, 0.7f});
    Vec3 back = DartsCamera::AimFollow(cam, {d.x, d.y, 1.2f});
    EXPECT_NEAR(back.x, 0.12f, 1e-5f);
    EXPECT_NEAR(back.y, 2.7f, 1e-5f);
}

TEST(DartsCamera, FollowsTheDartInTheMatch) {
    ThrowFixture f("ZeroOne1");
    Darts* d = f.WaitThrowable();
    ASSERT_NE(d, nullptr);
    auto* cam = f.engine.Find("PlayerCamera")->GetComponent<DartsCamera>();
    ASSERT_NE(cam, nullptr);
    Transform& root = ThrowFixture::Root(d).GetTransform();
    // Enemy follow: no window.
    root.SetPosition({0.5f, 3.1f, 1.0f});
    cam->UpdatePositionEnemy(d);
    Vec3 c = cam->GetTransform().Position();
    EXPECT_NEAR(c.x, 0.5f / 1.32f, 1e-5f);
    EXPECT_NEAR(c.y, (3.1f + 1.0915f) / 1.378f, 1e-5f);
    EXPECT_NEAR(c.z, 0.7f, 1e-5f);
    // Flight follow: rises and moves forward with the dart, keeps its x.
    root.SetPosition({0.2f, 2.6f, 2.1f});
    cam->UpdateShotCamera(d);
    Vec3 s = cam->GetTransform().Position();
    EXPECT_NEAR(s.x, c.x, 1e-6f);
    EXPECT_NEAR(s.y, (2.6f + 0.8f) / 1.28f, 1e-5f);
    EXPECT_NEAR(s.z, 2.1f / 1.4f, 1e-5f);
    // Aiming follow on the dart's local position.
    root.SetPosition({0, 2.5f, 1.2f});
    cam->UpdatePosition(d);
    EXPECT_NEAR(cam->GetTransform().Position().y, 2.6703f, 1e-4f);
    EXPECT_FALSE(cam->isUpDownHit);
}

// Landing a dart with the smallest flick, then watching the camera return being asked for.
double CameraResetDelay(const char* scene, bool& raised) {
    ThrowFixture f(scene);
    Darts* d = f.WaitThrowable();
    if (!d) return -1;
    f.PressAndMove(d, {0, 30});
    if (!f.RunUntil([&] { return d->IsFirstHit(); }, 3)) return -1;
    double landed = f.engine.GetTime().time;
    raised = f.RunUntil([&] { return f.flow->EnemyMoveCount() > 0; }, 4);
    return f.engine.GetTime().time - landed;
}

TEST(DartsCamera, ReturnIsAskedForAfterLandingExceptInBlackJack) {
    bool raised = false;
    double delay = CameraResetDelay("ZeroOne1", raised);
    EXPECT_TRUE(raised);
    EXPECT_NEAR(delay, 2.8, 0.05);
    raised = true;
    CameraResetDelay("BlackJack1_21", raised);
    EXPECT_FALSE(raised);
}

namespace {

// A room, its sway and a controller with a rule set that plays no turns.
struct SwayScene {
    SwayScene() {
        Log::SetQuiet(true);
        engine.RegisterScene("Sway", [this](Engine& e) {
            room = e.CreateObject("DartsRoom");
            room->GetTransform().SetPosition({0, 1, 0});
            sway = e.CreateObject("Sway")->AddComponent<DartsRoomMove>();
            sway->dartsRoom = room;
            flow = e.CreateObject("StageFlow")->AddComponent<StageFlowBase>();
            flow->dartsRules = StageFlowBase::Rules::None;
            flow->sceneNameOverride = "Sway";
        });
        engine.LoadScene("Sway");
        engine.Frame(kDt);
    }
    ~SwayScene() { Log::SetQuiet(false); }
    static constexpr double kDt = 1.0 / 64;  // exact in binary, so seconds add up exactly
    Engine engine;
    GameObject* room = nullptr;
    DartsRoomMove* sway = nullptr;
    StageFlowBase* flow = nullptr;
};

}  // namespace

TEST(DartsRoomMove, NewTargetEveryTwoSecondsOfSwayingOnly) {
    SwayScene s;
    Vec3 first = s.sway->targetPoint;
    EXPECT_LE(std::fabs(first.x), 0.1f);
    EXPECT_LE(std::fabs(first.y - 1), 0.1f);
    std::vector<int> changes;
    Vec3 last = first;
    int swaying = 0;
    for (int frame = 0; frame < 700; ++frame) {
        // Swaying in stretches, with pauses that must not count.
        bool on = (frame / 150) % 2 == 0 || frame >= 600;
        s.flow->SetIsDartsRoomMove(on);
        s.engine.Frame(SwayScene::kDt);
        if (on) ++swaying;
        Vec3 t = s.sway->targetPoint;
        if (t.x != last.x || t.y != last.y) {
            changes.push_back(swaying);
            EXPECT_LE(std::fabs(t.x), DartsRoomMove::PLAYER_RANGE + 1e-6f);
            EXPECT_LE(std::fabs(t.y - 1), DartsRoomMove::PLAYER_RANGE + 1e-6f);
            last = t;
        }
    }
    // Two seconds are 128 frames; the target changes on the frame after they are full.
    ASSERT_GE(changes.size(), 2u);
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i], 129 + 128 * int(i)) << i;
}

TEST(DartsRoomMove, SnapsBackOnTheOpponentsTurnOnly) {
    SwayScene s;
    s.flow->SetIsDartsRoomMove(true);
    for (int i = 0; i < 200; ++i) s.engine.Frame(SwayScene::kDt);
    Vec3 moved = s.room->GetTransform().Position();
    ASSERT_GT(std::fabs(moved.x) + std::fabs(moved.y - 1), 1e-3f);
    // The player's throw stops the sway: the room keeps its offset.
    s.flow->SetIsDartsRoomMove(false);
    s.engine.Frame(SwayScene::kDt);
    Vec3 kept = s.room->GetTransform().Position();
    EXPECT_EQ(kept.x, moved.x);
    EXPECT_EQ(kept.y, moved.y);
    // On the opponent's turn the stop puts the room back at once.
    s.flow->SetIsPlayerTurn(false);
    s.engine.Frame(SwayScene::kDt);
    Vec3 back = s.room->GetTransform().Position();
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 1);
}
