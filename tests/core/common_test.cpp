/*
 * Checks the shared math helpers with tables of cases, then the lookup of managers and the choice
 * of language on a running engine. The math tests need no engine; the others take one from the
 * fixture, along with a temporary data folder and the recorded event lines. A manager lookup may
 * log an error and may cache what it finds, so the order of the calls in that test is part of what
 * it checks.
 */
#include "core/common.h"

#include "core/game_system.h"
#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "core_fixture.h"

using namespace darts;
using namespace darts::test;

TEST(Common, NearAngleComparesAroundTheCircleInOrder) {
    struct Case {
        float main, lhs, rhs, want;
    };
    // The result is one of the two candidates as given, not normalised: 350 comes back as 350, not
    // -10. From -170, the candidate 170 is 20 away across the half turn and -100 is 70 away, so
    // 170 wins.
    for (Case c : {Case{10, 20, 50, 20}, Case{10, 350, 40, 350},  // 350 is 20 away across 0
                   Case{350, 10, 300, 10}, Case{0, 90, 270, 90},  // tie: the earlier wins
                   Case{180, 0, 360, 0}, Case{5, 5, 5, 5}, Case{-170, 170, -100, 170}}) {
        EXPECT_FLOAT_EQ(Common::NearAngle(c.main, c.lhs, c.rhs), c.want)
            << c.main << " " << c.lhs << " " << c.rhs;
    }
}

// The first argument is a position that must not affect the angle, hence the arbitrary {9, 9, 9}.
// With the up axis, turning from +z to +x is positive; the lengths of the directions do not
// matter.
TEST(Common, AxisAngleOnAxisPlaneIsSignedByTheAxis) {
    const Vec3 up = Vec3::Up();
    struct Case {
        Vec3 from, to;
        float want;
    };
    for (Case c : {Case{{0, 0, 1}, {1, 0, 0}, 90}, Case{{0, 0, 1}, {-1, 0, 0}, -90},
                   Case{{0, 0, 1}, {1, 5, 1}, 45},  // the height is projected away
                   Case{{0, 0, 1}, {0, 0, -1}, 180}, Case{{0, 0, 1}, {0, 0, 3}, 0}}) {
        EXPECT_NEAR(Common::AxisAngleOnAxisPlane({9, 9, 9}, c.from, c.to, up), c.want, 1e-3);
    }
    // A direction along the axis has no projection; the answer is a number, not a crash.
    float along = Common::AxisAngleOnAxisPlane({}, {0, 0, 1}, {0, 2, 0}, up);
    // Only NaN is ruled out here; no particular angle is promised for this input.
    EXPECT_FALSE(std::isnan(along));
}

TEST(Common, SwapAndUnits) {
    int a = 1, b = 2;
    Common::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_FLOAT_EQ(Common::UnitLbs, 2.20459f);
    EXPECT_FLOAT_EQ(Common::UnitIn, 0.393701f);
    EXPECT_FLOAT_EQ(Common::UnitFt, 3.28084f);
}

TEST(Common, SaturatingAddStopsAtTheEndsOfTheRange) {
    struct Case {
        int32_t a, b, want;
    };
    // Covers a sum that just reaches the end, sums that would pass it on either side, and mixed
    // signs, which cannot overflow: INT32_MAX + INT32_MIN is -1.
    for (Case c :
         {Case{1, 2, 3}, Case{INT32_MAX - 1, 1, INT32_MAX}, Case{INT32_MAX, 1, INT32_MAX},
          Case{INT32_MAX, INT32_MAX, INT32_MAX}, Case{INT32_MIN, -1, INT32_MIN},
          Case{INT32_MIN + 1, -1, INT32_MIN}, Case{INT32_MAX, INT32_MIN, -1}, Case{-5, 3, -2}}) {
        EXPECT_EQ(Common::SaturatingAdd(c.a, c.b), c.want) << c.a << " + " << c.b;
    }
}

// Gives the engine tests a suite name of their own, since GoogleTest does not allow TEST and
// TEST_F to share one.
class CommonEngineTest : public CoreTest {};

TEST_F(CommonEngineTest, TouchPositionIsTheMouseOnTheDesktopAndDocumentsGoToTheDataFolder) {
    engine.GetInput().BeginFrame();
    engine.GetInput().PointerDown({120, 48});
    engine.GetInput().EndFrame();
    EXPECT_EQ(Common::GetTouchPosition(), Vec3(120, 48, 0));
    EXPECT_EQ(Common::GetDocumentPath(), dir.path.string() + "/");
}

TEST_F(CommonEngineTest, MissingManagerIsReportedAndLookedUpAgainLater) {
    // Must run before any manager exists: a failed lookup returns null and logs the error, and it
    // must not keep later lookups from finding an instance.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(Logged("An instance of SoundManager is needed in the scene, but there is none."));
    EXPECT_FALSE(SoundManager::IsAlive());

    // Both managers sit on one object, so the single Destroy below takes both away.
    auto* obj = engine.CreateObject("GameSystem");
    auto* sys = obj->AddComponent<GameSystem>();
    auto* lang = obj->AddComponent<LanguageManager>();
    EXPECT_TRUE(GameSystem::IsAlive()) << "the first instance cached itself when created";
    EXPECT_FALSE(LanguageManager::IsAlive()) << "IsAlive never searches";
    EXPECT_EQ(LanguageManager::Instance(), lang);
    EXPECT_TRUE(LanguageManager::IsAlive());
    EXPECT_EQ(GameSystem::Instance(), sys);

    // IsAlive turns false at once, before the next frame has run.
    engine.Destroy(obj);
    EXPECT_FALSE(GameSystem::IsAlive());
    RunFrames(1);
    // Cleared so that the message looked for next can only come from the lookup after the
    // destruction.
    lines.clear();
    EXPECT_EQ(GameSystem::Instance(), nullptr);
    EXPECT_TRUE(Logged("An instance of GameSystem is needed in the scene, but there is none."));
}

TEST_F(CommonEngineTest, LanguageFollowsTheDevice) {
    auto* lang = engine.CreateObject("GameSystem")->AddComponent<LanguageManager>();
    struct Case {
        SystemLanguage device;
        bool japanese;
    };
    // Every device language other than Japanese in the table reads as English, including Other.
    for (Case c : {Case{SystemLanguage::Japanese, true}, Case{SystemLanguage::English, false},
                   Case{SystemLanguage::Other, false}}) {
        Device::OverrideLanguage(c.device);
        EXPECT_EQ(lang->IsJapanese(), c.japanese);
        EXPECT_EQ(lang->IsEnglish(), !c.japanese);
        EXPECT_EQ(lang->ReturnLanguageType(),
                  c.japanese ? SystemLanguage::Japanese : SystemLanguage::English);
        EXPECT_EQ(lang->ReturnLanguageString(), c.japanese ? "_jp" : "_en");
        EXPECT_EQ(lang->ReturnLanguageString("ja", "en"), c.japanese ? "ja" : "en");
        // Unlike the older suffixes, this one is empty for English.
        EXPECT_EQ(lang->NewReturnLanguageString(), c.japanese ? "-jp" : "");
    }
    // The override is set on Device and not on the engine, so it would otherwise carry over into
    // later tests.
    Device::ClearLanguageOverride();
}
