// The match scenes built from the stage table: what every stage's scene holds.
#include "scenes/match_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "darts/darts.h"
#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/resources.h"
#include "scenes/art/dartboard.h"

using namespace darts;

// Follows the match data from text to running scene. The table tests check that rows become stage
// records and that unusable rows drop out. The aim-point test needs no engine: it compares
// computed positions with the board's own segment lookup. The scene test then loads one stage by
// name, steps a few frames and looks up the objects, board areas, flow settings and first dart.
// Quiet logging and the data folder are process-wide settings, so the tests that change them put
// them back at the end.
TEST(StageTable, AssetListsEveryStageWithItsSettings) {
    StageTable t = StageTable::Load();
    const char* names[] = {"ZeroOne1",      "ZeroOne2",      "ZeroOne3",
                           "BlackJack1_21", "BlackJack2_21", "BlackJack3_21",
                           "BlackJack4_51", "BlackJack5_51", "BlackJack6_51"};
    for (const char* n : names) EXPECT_NE(t.Find(n), nullptr) << n;
    // Nine names found and exactly nine rows together rule out an extra stage that the list above
    // doesn't mention.
    EXPECT_EQ(t.Rows().size(), 9u);
    const StageRecord* z = t.Find("ZeroOne1");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->rules, StageFlowBase::Rules::ZeroOne);
    EXPECT_EQ(z->initializeCount, 301);
    EXPECT_TRUE(z->starterPlayer);
    EXPECT_EQ(z->Variant(), EnemySettings::Variant::ZeroOne);
    // Both stages share the Black Jack rules, so the variant has to separate the 21 limit from the
    // 51 limit.
    EXPECT_EQ(t.Find("BlackJack1_21")->Variant(), EnemySettings::Variant::BlackJack21);
    EXPECT_EQ(t.Find("BlackJack4_51")->Variant(), EnemySettings::Variant::BlackJack51);
    EXPECT_EQ(t.Find("BlackJack6_51")->reward.unlockStageNo, -1);
}

TEST(StageTable, BadRowsAreSkipped) {
    Log::SetQuiet(true);
    StageTable t = StageTable::Parse(
        "# comment\n"
        "A1 ZeroOne Charlie 301 player 20 lb lbA Standard 1\n"
        "B1 Golf Charlie 301 player 20 lb lbA Standard 1\n"        // unknown rules
        "C1 ZeroOne Nobody 301 player 20 lb lbA Standard 1\n"      // unknown opponent
        "D1 ZeroOne Charlie 301 sometimes 20 lb lbA Standard 1\n"  // bad starter
        "E1 ZeroOne Charlie 301 player 20\n"                       // short
        "A1 BlackJack Bob 0 enemy 10 lb lbA ScoreAttack 2\n");     // listed twice
    // Of six data rows only the first A1 survives. The later A1 is well formed but repeats a scene
    // name, so the ZeroOne rules checked below prove that the first row wins and isn't
    // overwritten.
    ASSERT_EQ(t.Rows().size(), 1u);
    EXPECT_EQ(t.Rows()[0].scene, "A1");
    EXPECT_EQ(t.Rows()[0].rules, StageFlowBase::Rules::ZeroOne);
    Log::SetQuiet(false);
}

TEST(MatchAimPoints, EveryNameStandsInFrontOfItsArea) {
    MatchLayout layout;
    auto points = MatchAimPoints(layout);
    ASSERT_EQ(points.size(), 91u);
    BoardDims dims;
    std::set<std::string> names;
    for (const AimPoint& p : points) {
        names.insert(p.name);
        Vec3 d = p.boardPoint - layout.boardCenter;
        // atan2 yields -180 to 180 degrees, so SegmentAt has to accept negative angles: a point
        // straight below the centre, d = (0, -0.1), gives -90.
        float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
        float radius = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_EQ(SegmentAt(angle, radius, dims), p.tag) << p.name;
        EXPECT_NEAR(p.position.x, p.boardPoint.x, 1e-6f) << p.name;
        EXPECT_GT(p.position.y, p.boardPoint.y) << p.name;
        EXPECT_NEAR(p.position.z, layout.AimZ(), 1e-6f) << p.name;
    }
    // A set drops repeats, so 91 entries mean that no two aim points share a name.
    EXPECT_EQ(names.size(), 91u);
    for (const std::string& n : EnemyManager::TargetName()) EXPECT_TRUE(names.count(n)) << n;
}

TEST(MatchScene, HoldsTheNamedObjectsEveryPartLooksUp) {
    Log::SetQuiet(true);
    // The game state the scene brings along reads and writes its saves here.
    auto dir = std::filesystem::temp_directory_path() / "darts_match_scene_test";
    std::filesystem::create_directories(dir);
    // Must come before the scene loads, or its saves would go to another folder.
    Resources::SetDataFolder(dir.string());
    Engine engine;
    RegisterMatchScenes(engine);
    ASSERT_TRUE(engine.LoadScene("BlackJack4_51"));
    // The scene needs frames to start up before its flow and first dart can be looked up.
    for (int i = 0; i < 3; ++i) engine.Frame(0.02);
    for (const char* path : {"DartsRoom/room/center", "DartsRoom/room/gara",
                             "PlayerCamera/TargetPoint", "TargetList", "BoardNum", "GUICamera"}) {
        EXPECT_NE(engine.Find(path), nullptr) << path;
    }
    GameObject* nums = engine.Find("BoardNum");
    ASSERT_NE(nums, nullptr);
    char name[16];
    for (int n = 1; n <= 20; ++n) {
        // Two digits with a leading zero: 5 becomes num_05, not num_5.
        std::snprintf(name, sizeof name, "num_%02d", n);
        EXPECT_NE(nums->FindChild(name), nullptr) << name;
    }
    // The opponent's 91 aim points and the time-up dart's point off the board.
    EXPECT_EQ(engine.Find("TargetList")->Children().size(), 92u);
    EXPECT_NE(engine.Find("TargetList")->FindChild(Darts::TIME_UP_MISS_POINT), nullptr);
    // The areas hang straight under "room", tagged as the scoring reads them.
    GameObject* room = engine.Find("DartsRoom/room");
    // Counted because an empty or shortened area list would otherwise pass the loop unnoticed.
    int areas = 0;
    for (const BoardArea& a : BoardAreas(BoardDims{})) {
        GameObject* o = room->FindChild(a.name);
        ASSERT_NE(o, nullptr) << a.name;
        EXPECT_EQ(o->Tag(), a.tag);
        EXPECT_NE(o->GetComponent<RingSectorCollider>(), nullptr) << a.name;
        ++areas;
    }
    EXPECT_EQ(areas, 81);
    for (const char* n : {"score_20_s_in", "score_20_s_out", "score_20_d", "score_20_t",
                          "score_5_s_in", "score_50"}) {
        EXPECT_NE(room->FindChild(n), nullptr) << n;
    }
    auto* flow = StageFlowBase::Instance();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->GetDartsRules(), StageFlowBase::Rules::BlackJack);
    EXPECT_EQ(flow->GetEnemyName(), StageFlowBase::EnemyType::Steve);
    // The limit comes from the loaded stage, BlackJack4_51; a 21 stage would fail here.
    EXPECT_EQ(flow->BlackJackMaxScore(), 51);
    // The player's first dart was made from the template and carries the whole dart.
    Darts* d = flow->CurrentDarts();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->rigidBodyComponent, nullptr);
    Resources::SetDataFolder("");
    std::error_code ec;
    // With an error code passed in, a failed removal doesn't throw, so leftover files can't fail
    // the test.
    std::filesystem::remove_all(dir, ec);
    Log::SetQuiet(false);
}
