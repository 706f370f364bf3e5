/*
 * Exercises the game's saved progress, course scoring, volumes, pause and scene changes on a real
 * engine, together with the fade and sound managers they work through. Each test starts in scene
 * "A" with the managers already created and the first save files written. Scene changes go through
 * a one-second fade, so those tests count frames at 60 per second to look just before and just
 * after its end. Many tests clear the recorded lines first, so that only events caused by the
 * steps under test are counted.
 */
#include "core/game.h"

#include "core/fade.h"
#include "core/persistent_managers.h"
#include "core/sound_manager.h"
#include "core_fixture.h"

using namespace darts;
using namespace darts::test;
using CT = StageSelectTypes::ClassType;

namespace {

// A scene that holds nothing but the persistent managers, as every playable scene does.
class GameTest : public CoreTest {
protected:
    // All three scenes build a full set of managers, so loading "B" or "C" puts a second set
    // beside the surviving one. The frame after the load lets the managers start before a test
    // uses them.
    void SetUp() override {
        for (const char* name : {"A", "B", "C"})
            engine.RegisterScene(name, [](Engine& e) { AddPersistentManagers(e); });
        engine.LoadScene("A");
        RunFrames(1);
        game = Game::Instance();
        ASSERT_NE(game, nullptr);
    }
    // Number of components of type T that the engine can find, used to show that no duplicate
    // manager stays behind.
    template <class T>
    size_t Count() const {
        std::vector<T*> all;
        engine.FindComponents(all);
        return all.size();
    }
    // Not owned here: the engine holds the component, which stays the same across scene loads.
    Game* game = nullptr;
};

}  // namespace

// The rank stored is the one earned with the highest score, not the best rank ever reached: rank 3
// at 300 or 299 points leaves 1 in place, and 301 points then replaces it with 2. Stage 6 lies
// past the six entries, so it stores nothing and reads 0.
TEST_F(GameTest, ClearDataRecordsOnlyANewHighScoreWithItsRank) {
    struct Step {
        CT type;
        int stage, rank, score;
        int wantRank, wantScore;
    };
    // One entry's history: a first result, a better rank with an equal or lower score, a new best.
    for (Step s : {Step{CT::Standard, 2, 1, 300, 1, 300}, Step{CT::Standard, 2, 3, 300, 1, 300},
                   Step{CT::Standard, 2, 3, 299, 1, 300}, Step{CT::Standard, 2, 2, 301, 2, 301},
                   Step{CT::ScoreAttack, 5, 3, 10, 3, 10}, Step{CT::Standard, 6, 3, 999, 0, 0}}) {
        game->SetClearData(s.type, s.stage, s.rank, s.score);
        EXPECT_EQ(game->GetClearRank(s.type, s.stage), s.wantRank) << s.score;
        EXPECT_EQ(game->GetHighScore(s.type, s.stage), s.wantScore) << s.score;
    }
    EXPECT_EQ(game->GetHighScore(CT::ScoreAttack, 2), 0) << "the classes are kept apart";
    // Class Num is ignored and reads 0.
    game->SetClearData(CT::Num, 0, 3, 1000);
    EXPECT_EQ(game->GetClearRank(CT::Num, 0), 0);
    EXPECT_EQ(game->GetHighScore(CT::Num, 0), 0);
    EXPECT_EQ(game->GetHighScore(CT::Standard, 0), 0);
}

TEST_F(GameTest, UnlockingAndTheStageQueries) {
    // The query answers yes for every stage asked, even out of range and with nothing unlocked
    // yet. That is why the stored flags are read straight from saveData below.
    for (CT type : {CT::Standard, CT::ScoreAttack, CT::Num})
        for (int stage : {0, 5, 6, 100, -1}) EXPECT_TRUE(game->IsUnlockStage(type, stage));
    game->UnlockStage(CT::ScoreAttack, 5);
    game->UnlockStage(CT::ScoreAttack, 6);
    game->UnlockStage(CT::Num, 0);
    EXPECT_TRUE(game->saveData.scoreAttackInfo[5].IsUnlock());
    // Adding up both classes shows that stage 6 and class Num wrote to no entry at all.
    int unlocked = 0;
    for (int i = 0; i < 6; ++i)
        unlocked += game->saveData.scoreAttackInfo[i].IsUnlock() +
                    game->saveData.standardInfo[i].IsUnlock();
    EXPECT_EQ(unlocked, 1);
    // With no course counts configured the counting queries find nothing.
    game->SetClearData(CT::Standard, 0, 3, 10);
    EXPECT_EQ(game->GetClearCourseNum(CT::Standard), 0);
    // The counts look only at as many stages as are configured, so the clear of stage 0 above
    // shows up only now. Two stages are cleared, but only stage 0 has rank 3, which makes one
    // perfect.
    game->SetLightCourseNum(2);
    game->SetClearData(CT::Standard, 1, 1, 10);
    EXPECT_EQ(game->GetClearCourseNum(CT::Standard), 2);
    EXPECT_EQ(game->GetPerfectCourseNum(CT::Standard), 1);
}

TEST_F(GameTest, VolumesAreTruncatedPercentages) {
    // 0.555 becomes 55.5 percent and is stored as 55, so it reads back as 0.55 and not as the
    // value set.
    game->SetBGMVolume(0.555f);
    EXPECT_EQ(game->saveData.systemData.BGMVolume(), 55);
    EXPECT_FLOAT_EQ(game->BGMVolume(), 0.55f);
    game->SetSEVolume(1.0f);
    EXPECT_EQ(game->saveData.systemData.SEVolume(), 100);
    EXPECT_FLOAT_EQ(game->SEVolume(), 1.0f);
}

TEST_F(GameTest, DexterityAndStars) {
    // With no shots there is nothing to divide by, and the answer is 0. Three hits in four shots
    // then give 75.
    EXPECT_EQ(game->Dexterity(), 0);
    for (int i = 0; i < 4; ++i) game->AddShotCount();
    for (int i = 0; i < 3; ++i) game->AddHitTarget();
    EXPECT_EQ(game->Dexterity(), 75);

    CourseInfo course;
    course.resultStarInfo = {100, 200, 70};  // second star, third star, dexterity
    bool cleared = false;
    // The callback refers to the local `cleared`, so each case can switch the result without
    // setting it again.
    game->isCourseClear = [&] { return cleared; };
    struct Case {
        CT type;
        bool cleared;
        int sum, centres, want;
    };
    // Clearing gives one star and a sum of 100 the second. At 200 the third depends on the class:
    // Score Attack needs 70 percent accuracy, which the 75 here meets, Standard needs 70 centre
    // hits, so 69 falls short, and Num never gets it in this table.
    for (Case c : {Case{CT::ScoreAttack, false, 500, 0, 0}, Case{CT::ScoreAttack, true, 50, 0, 1},
                   Case{CT::ScoreAttack, true, 100, 0, 2}, Case{CT::ScoreAttack, true, 200, 0, 3},
                   Case{CT::Standard, true, 200, 69, 2}, Case{CT::Standard, true, 200, 70, 3},
                   Case{CT::Num, true, 200, 99, 2}}) {
        course.classType = c.type;
        // The list holds a copy of `course`, so it must be set again after each change to it.
        game->SetCourseInfo({course});
        cleared = c.cleared;
        // Resets the course counters; otherwise the 500 points of the first case would carry over
        // and lift the later ones.
        game->CourseEndInit();
        for (int i = 0; i < 4; ++i) game->AddShotCount();
        for (int i = 0; i < 3; ++i) game->AddHitTarget();  // 75 percent
        game->AddSumScore(c.sum);
        for (int i = 0; i < c.centres; ++i) game->HitCenter();
        EXPECT_EQ(game->CalkStar(), c.want) << int(c.type) << " " << c.sum << " " << c.centres;
    }
    // No shot counted: the accuracy test fails even with a zero requirement.
    course.classType = CT::ScoreAttack;
    course.resultStarInfo = {0, 0, 0};
    game->SetCourseInfo({course});
    game->CourseEndInit();
    EXPECT_EQ(game->CalkStar(), 2);
    // Without a callback the course counts as not cleared, which gives no stars. It also drops the
    // reference to `cleared` before that local goes away.
    game->isCourseClear = nullptr;
    EXPECT_EQ(game->CalkStar(), 0);
}

TEST_F(GameTest, CountersStopAtTheTopOfTheirRange) {
    game->SetRetryCount(INT32_MAX);
    game->AddRetryCount();
    EXPECT_EQ(game->RetryCount(), INT32_MAX);
    game->AddSumScore(INT32_MAX - 10);
    // 40 points over the top are dropped, not remembered, so the penalty that follows counts from
    // INT32_MAX itself.
    game->AddSumScore(50);
    EXPECT_EQ(game->SumScore(), INT32_MAX);
    game->AddSumScore(-50);  // a penalty still counts down from the top
    EXPECT_EQ(game->SumScore(), INT32_MAX - 50);
    game->PlayerData().SetPlayCount(INT32_MAX);
    game->PlayerData().AddPlayCount();
    EXPECT_EQ(game->PlayerData().PlayCount(), INT32_MAX);
}

TEST_F(GameTest, SavedVolumesReachTheSoundPlayerAtStartUp) {
    // A fresh folder: both volumes at 100.
    EXPECT_FLOAT_EQ(SoundManager::Instance()->BGMVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->SEVolume(), 1.0f);
    EXPECT_EQ(SavedFiles(), (std::vector<std::string>{"system.dat", "player.dat", "stage.dat"}));

    Engine second;  // a new run of the app over the same folder
    // Laid out by hand as 8 + 4 + 4 + 1 = 17 bytes, with the music volume before the effects
    // volume. It must be written before the scene loads, because the managers read their files
    // while the scene is built.
    WriteBytes(dir.File("system.dat"), Bytes().F64(0.0).I32(40).I32(70).U8(0).b);
    second.RegisterScene("A", [](Engine& e) { AddPersistentManagers(e); });
    second.LoadScene("A");
    second.Frame(1.0 / 60);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->BGMVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->SEVolume(), 0.7f);
}

TEST_F(GameTest, LaterCopiesOfTheManagersRemoveThemselvesAndNeverSave) {
    Fade* fade = Fade::Instance();
    SoundManager* sound = SoundManager::Instance();
    // Drops the saves made at first start, so any save seen later would come from the copies.
    lines.clear();
    engine.LoadScene("B");
    RunFrames(2);
    EXPECT_EQ(Game::Instance(), game);
    EXPECT_EQ(Fade::Instance(), fade);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(Count<Game>(), 1u);
    EXPECT_EQ(Count<Fade>(), 1u);
    EXPECT_EQ(Count<SoundManager>(), 1u);
    // Ten channels belong to the one surviving sound manager; a copy that had set itself up would
    // have added its own.
    EXPECT_EQ(Count<AudioSource>(), 10u) << "the copy never made channels";
    EXPECT_TRUE(Lines("save").empty()) << "the copy neither loads nor saves";
    EXPECT_EQ(CountErrors(), 0);
}

TEST_F(GameTest, PauseAndAppPause) {
    game->SetIsPause(true);
    EXPECT_TRUE(game->IsPause());
    EXPECT_FLOAT_EQ(game->GetTimeScale(), 0.0f);
    game->SetIsPause(false);
    EXPECT_FLOAT_EQ(game->GetTimeScale(), 1.0f);
    lines.clear();
    engine.NotifyAppPause(true);
    engine.NotifyAppPause(false);
    EXPECT_EQ(SavedFiles().size(), 6u) << "both directions save all three files";
}

TEST_F(GameTest, SceneChangeFadesOutThenLoads) {
    lines.clear();
    Fade* fade = Fade::Instance();
    game->LoadNextScene("B");
    EXPECT_EQ(game->NextSceneName(), "B");
    EXPECT_TRUE(fade->IsFilterView());
    RunFrames(30);  // half a second
    // The filter follows 1 - 2^(-10t) over one second: at t = 0.5 that is 1 - 2^-5, about 0.97.
    // The tolerance leaves room for a frame's difference.
    EXPECT_NEAR(fade->FilterAlpha(), 1 - std::pow(2.0f, -5.0f), 0.02);
    EXPECT_EQ(engine.CurrentScene(), "A");
    // 62 frames in all, just past the one second of the fade, after which the scene is loaded.
    RunFrames(32);
    EXPECT_EQ(engine.CurrentScene(), "B");
    EXPECT_FLOAT_EQ(fade->FilterAlpha(), 1.0f);
    EXPECT_TRUE(fade->IsFilterView()) << "the filter stays black until the next fade-in";
    EXPECT_TRUE(Logged("CompleteFadeOut"));
    // Only the start and end of the fade out; nothing has asked for a fade in.
    EXPECT_EQ(Lines("fade").size(), 2u);
}

TEST_F(GameTest, ASecondRequestDuringTheFadeWins) {
    lines.clear();
    game->LoadNextScene("B");
    // A third of a second, so the first fade is still running when the second request comes.
    RunFrames(20);
    game->LoadNextScene("C");
    EXPECT_EQ(game->NextSceneName(), "C");
    // Two seconds is long enough for both fades to run out, so a load of B would have shown up by
    // now.
    RunFrames(120);
    EXPECT_EQ(engine.CurrentScene(), "C");
    auto scenes = Lines("scene");
    ASSERT_EQ(scenes.size(), 1u) << "B is never loaded";
    EXPECT_NE(scenes[0].find("\"name\":\"C\""), std::string::npos);
    int completions = 0;
    for (const auto& l : Lines("log"))
        completions += l.find("\"CompleteFadeOut\"") != std::string::npos;
    EXPECT_EQ(completions, 1) << "loading stops the older fade's tween";
}

TEST_F(GameTest, FadeOutRunsOnRealTimeWhilePaused) {
    game->SetIsPause(true);
    lines.clear();
    game->LoadNextScene("B");
    RunFrames(58);
    EXPECT_EQ(engine.CurrentScene(), "A");
    // The one frame of game time comes from SetUp; the 58 paused frames add nothing, although the
    // fade has moved on.
    EXPECT_DOUBLE_EQ(engine.GetTime().time, 1.0 / 60) << "game time stands still during the fade";
    RunFrames(4);
    EXPECT_EQ(engine.CurrentScene(), "B");
    // The scene change also ends the pause, so the new scene does not start frozen.
    EXPECT_FALSE(game->IsPause());
    EXPECT_FLOAT_EQ(game->GetTimeScale(), 1.0f);
}

namespace {
// Counts its calls. Expose registers Done under the text name that is handed to the fade as the
// callback.
struct Listener : Component {
    int calls = 0;
    void Done() { ++calls; }
    void Expose(Messages& m) override { m.Add("Done", &Listener::Done); }
};
}  // namespace

TEST_F(GameTest, FadeInHidesTheFilterAndCallsBackOnlyAWillingTarget) {
    Fade* fade = Fade::Instance();
    fade->FadeOut(0.2f);
    RunFrames(15);
    EXPECT_FLOAT_EQ(fade->FilterAlpha(), 1.0f);
    auto* target = engine.CreateObject("target")->AddComponent<Listener>();
    fade->FadeIn(0.5f, &target->Object(), "Done");
    // 15 of the 30 frames of a half-second fade: the filter is already almost clear but still
    // shown, as it is hidden only at the end.
    RunFrames(15);
    EXPECT_TRUE(fade->IsFilterView());
    EXPECT_LT(fade->FilterAlpha(), 0.1f);
    RunFrames(20);
    EXPECT_FALSE(fade->IsFilterView());
    EXPECT_FLOAT_EQ(fade->FilterAlpha(), 0.0f);
    EXPECT_EQ(target->calls, 1);

    // An empty method name or a target that is gone: the fade completes and calls no one.
    fade->FadeIn(0.1f, &target->Object(), "");
    RunFrames(10);
    fade->FadeOut(0.1f, &target->Object(), "Done");
    // Destroyed while the fade is under way, so the target is gone when the callback comes due.
    engine.Destroy(&target->Object());
    RunFrames(10);
    // Four fades, each with a start and an end line, so the last one finished even without its
    // target.
    EXPECT_EQ(Lines("fade").size(), 8u);
}
