#include "services/social_manager.h"

#include "core/core_fixture.h"
#include "match/stage_flow_base.h"
#include "platform/backend.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/scene_managers.h"
#include "scenes/social_screens.h"
#include "services/social_screens.h"

using namespace darts;
using namespace darts::test;

namespace {

const char* kBoard = "darts.board.zeroone1";
const char* kBoardAndroid = "CgkIdartsboard_zeroone1";

// A menu-like scene with the managers and an interface camera, and match scenes that hold a
// flow the way a finished match leaves it (a win), so the service can count it.
class SocialTest : public CoreTest {
protected:
    void SetUp() override {
        engine.RegisterScene("Menu", [](Engine& e) {
            AddSceneManagers(e);
            e.CreateObject("GUICamera")->AddComponent<UICamera>();
        });
        for (const char* stage : {"ZeroOne1", "BlackJack2_21", "BlackJack6_51"}) {
            engine.RegisterScene(stage, [](Engine& e) {
                AddSceneManagers(e);
                e.BeginBuild();
                auto* flow = e.CreateObject("StageFlow")->AddComponent<StageFlowBase>();
                flow->SetEnabled(false);  // only its result is read
                e.EndBuild();
            });
        }
        engine.LoadScene("Menu");
        RunFrames(1);
        social = SocialManager::Instance();
        ASSERT_NE(social, nullptr);
    }
    void SignIn() {
        social->LogIn();
        RunFrames(1);
        ASSERT_TRUE(social->Authenticated());
    }
    // The values of one field of every event of a type since the last Clear.
    std::vector<std::string> Field(std::string_view type, std::string_view key) const {
        std::vector<std::string> out;
        for (const std::string& l : Lines(type)) out.push_back(FieldOf(l, key));
        return out;
    }
    static std::string FieldOf(const std::string& line, std::string_view key) {
        std::string needle = "\"" + std::string(key) + "\":";
        auto p = line.find(needle);
        if (p == std::string::npos) return "";
        p += needle.size();
        if (line[p] == '"') return line.substr(p + 1, line.find('"', p + 1) - p - 1);
        return line.substr(p, line.find_first_of(",}", p) - p);
    }
    void ReportFive() {
        for (const char* n : {"DartsDebut", "Beginner", "Intermediate", "Advanced", "Master"})
            social->ReportAchievement(n);
    }
    int64_t BestOf(const char* board) {
        auto rows = social->Store().Best(board, ScoreStore::Order::FewerRanksHigher, 1);
        return rows.empty() ? -1 : rows[0].value;
    }
    SocialManager* social = nullptr;
};

}  // namespace

TEST_F(SocialTest, SignInAnswersAFrameLaterAndNothingIsReportedBeforeIt) {
    EXPECT_EQ(SocialLink::Current(), social);
    social->LogIn();
    EXPECT_FALSE(social->Authenticated());
    social->ReportScore(kBoard, 18);
    social->ReportAchievement("DartsDebut");
    social->ShowLeaderboardUI();
    RunFrames(1);
    EXPECT_TRUE(social->Authenticated());
    EXPECT_TRUE(Logged("complete login to social."));
    EXPECT_TRUE(Lines("leaderboard").empty());
    EXPECT_TRUE(Lines("achievement").empty());
    EXPECT_TRUE(Lines("ui").empty());
    EXPECT_EQ(BestOf(kBoard), -1);

    // Signing in again clears the flag until the new answer comes.
    social->LogIn();
    EXPECT_FALSE(social->Authenticated());
    RunFrames(1);
    EXPECT_TRUE(social->Authenticated());
}

TEST_F(SocialTest, ScoresGoToTheirStagesBoardUnderEitherIdentifier) {
    SignIn();
    struct Case {
        const char* id;
        int64_t value;
        bool stored;
    } cases[] = {
        {kBoard, 18, true},
        {kBoardAndroid, 15, true},  // the same board
        {"darts.board.unknown", 12, false},
        {kBoard, 0, false},  // the never-filled value of a win is not a result
        {kBoard, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        lines.clear();
        social->ReportScore(c.id, c.value);
        EXPECT_FALSE(Logged("success report score.") || Logged("failed report score."))
            << "the answer comes a frame later";
        RunFrames(1);
        EXPECT_TRUE(Logged(c.stored ? "success report score." : "failed report score."));
        EXPECT_EQ(Field("leaderboard", "value"),
                  c.stored ? std::vector<std::string>{std::to_string(c.value)}
                           : std::vector<std::string>{});
    }
    EXPECT_EQ(Field("leaderboard", "id"), std::vector<std::string>{});
    EXPECT_EQ(BestOf(kBoard), 15);
    EXPECT_EQ(social->Store().Best(kBoard, ScoreStore::Order::FewerRanksHigher, 5).size(), 2u);
}

TEST_F(SocialTest, WinScoreIsDartsUsedInZeroOneAndTheMarginInBlackJack) {
    struct Case {
        bool zeroOne;
        int rounds, dartsThisTurn, mine, theirs;
        int64_t want;
    } cases[] = {
        {true, 0, 3, 0, 0, 3},    // finished in the first turn
        {true, 5, 2, 0, 0, 17},   // five full turns (busts count whole) and two darts
        {true, 8, 0, 0, 0, 24},   // won on the lower total after the last round
        {false, 7, 0, 12, 5, 7},  // game-point margin
        {false, 8, 1, 9, 8, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocialManager::WinScore(c.zeroOne, c.rounds, c.dartsThisTurn, c.mine, c.theirs),
                  c.want);
    // The order each board ranks in comes with the stage table.
    ASSERT_EQ(social->leaderboards.size(), 9u);
    for (const LeaderboardInfo& b : social->leaderboards) {
        bool zeroOne = b.scene.rfind("ZeroOne", 0) == 0;
        EXPECT_EQ(b.Order(), zeroOne ? ScoreStore::Order::FewerRanksHigher
                                     : ScoreStore::Order::MoreRanksHigher)
            << b.scene;
    }
}

TEST_F(SocialTest, AFailedSignInLeavesEveryButtonAndReportSilent) {
    social->localSignInSucceeds = false;
    social->LogIn();
    RunFrames(1);
    EXPECT_FALSE(social->Authenticated());
    EXPECT_TRUE(Logged("failed login."));
    social->ShowLeaderboardUI();
    social->ShowAchievementsUI();
    social->ReportScore(kBoard, 20);
    social->ReportAchievement("DartsDebut");
    social->ReportAchievement("DartsDebut", 100);
    RunFrames(2);
    EXPECT_EQ(engine.FindComponent<SocialScreen>(), nullptr);
    EXPECT_TRUE(Lines("ui").empty());
    EXPECT_TRUE(Lines("leaderboard").empty());
    EXPECT_TRUE(Lines("achievement").empty());
    EXPECT_EQ(BestOf(kBoard), -1);
}

TEST_F(SocialTest, OnAndroidARowWithoutAnAndroidIdentifierIsSkipped) {
    SignIn();
    AchievementInfo both, iosOnly;
    both.name = "Both", both.id = "ios.both", both.id_Android = "and.both", both.num = 1;
    iosOnly.name = "IosOnly", iosOnly.id = "ios.only", iosOnly.num = 1;
    social->achievements = {both, iosOnly};
    social->platform = PlatformKind::Android;
    for (const char* n : {"Both", "IosOnly"}) {
        social->ReportAchievement(n);
        social->ReportAchievement(n, 40);
    }
    EXPECT_EQ(Field("achievement", "name"), (std::vector<std::string>{"Both", "Both"}));
    EXPECT_DOUBLE_EQ(social->Store().Progress("and.both"), 40);
    EXPECT_DOUBLE_EQ(social->Store().Progress("ios.only"), 0);
    // Elsewhere the iOS identifier is the one used.
    social->platform = PlatformKind::Desktop;
    social->ReportAchievement("IosOnly", 60);
    EXPECT_DOUBLE_EQ(social->Store().Progress("ios.only"), 60);
}

// The five names after each match, as a match ends: a first match, wins across the three
// bands of both sides, all nine stages. Progress never goes back, and a match is counted once
// however many names are reported after it.
TEST_F(SocialTest, AchievementsCountFinishedMatchesAndStagesWonOnce) {
    SignIn();
    struct Step {
        const char* stage;  // a won match there, or the menu
        std::vector<std::string> progress;
    } steps[] = {
        {"Menu", {"0", "0", "0", "0", "0"}},
        {"ZeroOne1", {"100", "33.333333", "0", "0", "11.111111"}},
        {"ZeroOne1", {"100", "33.333333", "0", "0", "11.111111"}},
        {"BlackJack2_21", {"100", "66.666667", "0", "0", "22.222222"}},
        {"BlackJack6_51", {"100", "66.666667", "0", "33.333333", "33.333333"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stage);
        engine.LoadScene(s.stage);
        RunFrames(1);
        lines.clear();
        ReportFive();
        ReportFive();  // a second round of reports counts nothing new
        auto got = Field("achievement", "progress");
        ASSERT_EQ(got.size(), 10u);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), s.progress);
        EXPECT_EQ(std::vector<std::string>(got.begin() + 5, got.end()), s.progress);
    }
    EXPECT_EQ(social->Store().FinishedMatches(), 4);
    // A number reported by name never lowers what was earned.
    social->ReportAchievement("Beginner", 10);
    EXPECT_NEAR(social->Store().Progress("darts.achievement.beginner"), 66.67, 0.01);
}

TEST_F(SocialTest, AchievementProgressRules) {
    std::vector<std::string> all = {"A", "B", "C", "D"};
    struct Case {
        AchievementInfo::Counts counts;
        int needed;
        std::vector<std::string> stages, won;
        int matches;
        double want;
    } cases[] = {
        {AchievementInfo::Counts::Matches, 1, {}, {}, 0, 0},
        {AchievementInfo::Counts::Matches, 1, {}, {}, 3, 100},
        {AchievementInfo::Counts::Wins, 2, {"A", "C"}, {"A", "B"}, 5, 50},
        {AchievementInfo::Counts::Wins, 2, {"A", "C"}, {"C", "A"}, 5, 100},
        {AchievementInfo::Counts::Wins, 4, {}, {"B", "D", "X"}, 5, 50},  // every stage
    };
    for (const Case& c : cases) {
        AchievementInfo a;
        a.counts = c.counts;
        a.needed = c.needed;
        a.stages = c.stages;
        EXPECT_DOUBLE_EQ(a.Progress(c.matches, c.won, all), c.want);
    }
    auto table = AchievementInfo::Parse(
        "# comment\nGood x.id - 1 wins 2 A,B\nBad only three\nDebut d.id d.and 0 matches 1 *\n");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id_Android, "");
    EXPECT_EQ(table[0].stages, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(table[1].stages.empty());
    EXPECT_EQ(table[1].Num(), 0);
    // The shipped table names the five achievements the game reports.
    std::vector<std::string> names;
    for (const AchievementInfo& a : social->achievements) names.push_back(a.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"DartsDebut", "Beginner", "Intermediate", "Advanced",
                                               "Master"}));
}

// The screens as the player sees them: built over the scene, showing the stored rows in their
// text meshes, paging through the stages, and closing on the back key or the close button.
class SocialScreenTest : public SocialTest {
protected:
    // The text of the text mesh on the object at path under the screen, or "<none>".
    std::string TextAt(const char* screen, const std::string& path) const {
        GameObject* root = engine.Find(screen);
        GameObject* o = root ? root->Find(path) : nullptr;
        TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
        return t && o->ActiveInHierarchy() ? t->Text() : "<none>";
    }
    void Tap(const char* name) {
        auto* b = engine.Find(name)->GetComponent<Button>();
        b->ScriptPress();
        RunFrames(1);
        b->ScriptRelease();
        RunFrames(1);
    }
    // One frame in which the back key (Escape) is pressed, as the window backend reports it.
    void PressBack() {
        struct BackKey : Backend {
            void PollInput(Engine&, Input& input) override { input.PressBack(); }
        } key;
        engine.SetBackend(&key);
        RunFrames(1);
        engine.SetBackend(nullptr);
    }
};

TEST_F(SocialScreenTest, LeaderboardShowsTheBestResultsWithDatesAndClosesOnEscape) {
    Device::OverrideLanguage(SystemLanguage::English);
    SignIn();
    social->Store().clock = [] { return int64_t(1798891200); };  // 2027-01-02 12:00 UTC
    for (int64_t v : {21, 14, 18}) social->ReportScore(kBoard, v);
    social->Store().clock = [] { return int64_t(1798977600); };  // a day later
    social->ReportScore("darts.board.blackjack1", 6);
    RunFrames(1);
    lines.clear();

    social->ShowLeaderboardUI();
    social->ShowLeaderboardUI();  // a double tap opens one screen
    social->ShowAchievementsUI();
    RunFrames(1);
    EXPECT_EQ(Field("ui", "what"), std::vector<std::string>{"open"});
    EXPECT_EQ(Field("ui", "screen"), std::vector<std::string>{"leaderboard"});
    EXPECT_TRUE(SocialManager::IsShowingUI());
    const char* s = "LeaderboardScreen";
    EXPECT_EQ(TextAt(s, "StageCaption"), "Zero-one 301 · vs Charlie");
    EXPECT_EQ(TextAt(s, "ValueHeader"), "DARTS");
    EXPECT_EQ(TextAt(s, "PageText"), "1 / 9");
    EXPECT_EQ(TextAt(s, "Row0/Date"), "2027-01-02");
    EXPECT_EQ(TextAt(s, "Row3/Date"), "<none>") << "three results, three rows";
    auto* best = engine.Find(s)->Find("Row0/Value")->GetComponent<NumberCounter>();
    auto* third = engine.Find(s)->Find("Row2/Value")->GetComponent<NumberCounter>();
    EXPECT_EQ(best->DisplayedNumber(), 14);
    EXPECT_EQ(third->DisplayedNumber(), 21);

    // Through the zero-one stages to the first Black Jack one, where more ranks higher; and
    // back round from the first page to the last.
    for (int i = 0; i < 3; ++i) Tap("LeaderboardNext");
    EXPECT_EQ(TextAt(s, "PageText"), "4 / 9");
    EXPECT_EQ(TextAt(s, "ValueHeader"), "MARGIN");
    EXPECT_EQ(TextAt(s, "Row0/Date"), "2027-01-03");
    EXPECT_EQ(TextAt(s, "EmptyText"), "");
    engine.Find(s)->GetComponent<LeaderboardScreen>()->SetPage(-1);
    EXPECT_EQ(TextAt(s, "PageText"), "9 / 9");
    EXPECT_EQ(TextAt(s, "Row0/Date"), "<none>");
    EXPECT_NE(TextAt(s, "EmptyText").find("No wins"), std::string::npos);

    lines.clear();
    PressBack();
    RunFrames(1);
    EXPECT_EQ(Field("ui", "what"), std::vector<std::string>{"close"});
    EXPECT_EQ(engine.Find(s), nullptr);
    EXPECT_FALSE(SocialManager::IsShowingUI());
    Device::ClearLanguageOverride();
}

TEST_F(SocialScreenTest, AchievementListShowsProgressInBothLanguagesAndClosesOnItsButton) {
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Japanese}) {
        Device::OverrideLanguage(lang);
        bool jp = lang == SystemLanguage::Japanese;
        SignIn();
        engine.LoadScene(jp ? "BlackJack2_21" : "ZeroOne1");
        RunFrames(1);
        ReportFive();
        engine.LoadScene("Menu");
        RunFrames(1);
        lines.clear();
        social->ShowAchievementsUI();
        RunFrames(1);
        const char* s = "AchievementsScreen";
        EXPECT_EQ(TextAt(s, "Row0/Title"), jp ? "ダーツデビュー" : "Darts Debut");
        EXPECT_EQ(TextAt(s, "Row0/Percent"), "100%");
        EXPECT_EQ(TextAt(s, "Row1/Title"), jp ? "ビギナー" : "Beginner");
        EXPECT_EQ(TextAt(s, "Row1/Percent"), jp ? "66%" : "33%") << "two stages of the band won";
        EXPECT_EQ(TextAt(s, "Row2/Percent"), "0%");
        auto* fill = engine.Find(s)->Find("Row0/Fill")->GetComponent<Sprite>();
        auto* none = engine.Find(s)->Find("Row2/Fill")->GetComponent<Sprite>();
        EXPECT_FLOAT_EQ(fill->Scale().x, 204.0f / 16.0f);
        EXPECT_FLOAT_EQ(none->Alpha(), 0);

        Tap("AchievementsClose");
        RunFrames(1);
        EXPECT_EQ(Field("ui", "what"), (std::vector<std::string>{"open", "close"}));
        EXPECT_EQ(engine.Find(s), nullptr);
        auto sounds = Field("sound", "name");
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ButtonDown"), sounds.end());
    }
    Device::ClearLanguageOverride();
}
