// The match's pause screen and result screen, played in real match scenes by scripts: what a
// win saves and reports, where each button and the back key lead, and that a double tap acts
// once.
#include <string>

#include "match/stage_flow_base.h"
#include "menu_match_fixture.h"
#include "menus/result_gui_manager.h"
#include "menus/result_rules.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"

using namespace darts;
using namespace darts::test;
using CT = StageSelectTypes::ClassType;

namespace {

// Six darts: 180, then 60, 57 and a double 2 for the last 121 of 301.
const std::string kWinInTwoTurns =
    "wait-scene ZeroOne1\n"
    "throw 60_Triple\nthrow 60_Triple\nthrow 60_Triple\n"
    "throw 60_Triple\nthrow 57_Triple\nthrow 4_double\n"
    "wait-event ui screen=ResultWin what=open\n";

std::string Digits(NumberCounter* c) {
    std::string out;
    if (!c) return out;
    for (auto& d : c->numbers) {
        if (SpriteVisible(d.Get())) out += d->SpriteName() + " ";
    }
    return out;
}

}  // namespace

TEST(ResultRules, RankWinsAndNeverGiveABetterRankALowerScore) {
    struct Case {
        bool blackJack;
        int a, b, c;  // zero-one: start, remainder, darts; Black Jack: player, enemy points
        int64_t value;
        int score, rank;
    } cases[] = {
        {false, 301, 0, 9, 9, 301 + 150, 3},    // within par (11 darts)
        {false, 301, 0, 12, 12, 301 + 120, 2},  // a finish over par
        {false, 501, 40, 24, 24, 461, 1},       // the lower remainder after round 8
        {true, 13, 11, 0, 2, 33, 1},
        {true, 12, 9, 0, 3, 42, 2},
        {true, 15, 9, 0, 6, 75, 3},
    };
    for (const Case& c : cases) {
        WinRecord r =
            c.blackJack ? ResultRules::BlackJack(c.a, c.b) : ResultRules::ZeroOne(c.a, c.b, c.c);
        EXPECT_EQ(r.reportedValue, c.value) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(r.score, c.score) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(r.clearRank, c.rank) << c.a << " " << c.b << " " << c.c;
    }
    // The save keeps a rank only with a strictly higher score, so a better win must score more.
    std::vector<WinRecord> wins;
    for (int start : {301, 501, 701}) {
        for (int darts = 3; darts <= 24; ++darts)
            wins.push_back(ResultRules::ZeroOne(start, 0, darts));
        for (int left = 1; left < start; left += 37)
            wins.push_back(ResultRules::ZeroOne(start, left, 24));
        for (const WinRecord& x : wins) {
            for (const WinRecord& y : wins) {
                if (x.clearRank > y.clearRank) {
                    EXPECT_GT(x.score, y.score) << start;
                }
            }
        }
        wins.clear();
    }
    for (int total = 16; total <= 24; ++total) {
        for (int p = total / 2 + 1; p <= total; ++p)
            wins.push_back(ResultRules::BlackJack(p, total - p));
    }
    for (const WinRecord& x : wins) {
        for (const WinRecord& y : wins) {
            if (x.clearRank > y.clearRank) {
                EXPECT_GT(x.score, y.score);
            }
        }
    }
}

// A win is on disk and reported as soon as its window shows; the window then waits for OK,
// and OK leads to the stage it unlocked or back to the menu.
TEST(ResultScreen, WinIsSavedAndReportedThenWaitsForOk) {
    struct Case {
        const char* name;
        bool signedIn;
        int savedHighScore;  // before the match; 0 = never cleared
        bool nextUnlocked;   // ZeroOne2 already open
        const char* after;   // taps after OK
        const char* scene;   // where the player ends up
    } cases[] = {
        {"first win, into the next stage", true, 0, false, "tap UnlockNext\n", "ZeroOne2"},
        {"signed out, back to the menu", false, 0, false, "tap UnlockMenu\n", "StageSelect"},
        {"not a new best, nothing to unlock", true, 900, true, "", "StageSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuMatch m("ZeroOne1", kWinInTwoTurns, c.signedIn, [&](Game& g) {
            g.SetClassType(CT::Standard);
            g.SetStageNo(0);
            g.SetRetryCount(2);
            if (c.savedHighScore) g.SetClearData(CT::Standard, 0, 3, c.savedHighScore);
            if (c.nextUnlocked) g.UnlockStage(CT::Standard, 1);
        });
        ASSERT_TRUE(m.RunScript()) << m.script.Describe();

        SaveData disk = MenuMatch::OnDisk();
        EXPECT_EQ(disk.playerData.PlayCount(), 1);
        const int expected = c.savedHighScore ? c.savedHighScore : 301 + 10 * 18;
        EXPECT_EQ(disk.Entry(CT::Standard, 0)->HighScore(), expected);
        EXPECT_EQ(disk.Entry(CT::Standard, 0)->ClearRank(), 3);
        auto* result = ResultGUIManager::Instance();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Digits(result->valueCounter.Get()), "num_gold_6 ");
        EXPECT_EQ(Digits(result->scoreCounter.Get()), "num_gold_4 num_gold_8 num_gold_1 ");
        EXPECT_EQ(m.Shown("NewBest"), c.savedHighScore == 0);
        if (c.signedIn) {
            ASSERT_EQ(m.social.scores.size(), 1u);
            EXPECT_EQ(m.social.scores[0].first, "darts.board.zeroone1");
            EXPECT_EQ(m.social.scores[0].second, 6);
            EXPECT_EQ(m.social.achievements,
                      (std::vector<std::string>{"DartsDebut", "Beginner", "Intermediate",
                                                "Advanced", "Master"}));
        } else {
            EXPECT_TRUE(m.social.scores.empty());
            EXPECT_TRUE(m.social.achievements.empty());
        }

        // Still there after a while: the window waits for OK.
        m.Run(5);
        EXPECT_EQ(m.engine.CurrentScene(), "ZeroOne1");
        EXPECT_TRUE(m.Shown("ResultWin"));

        // OK twice: the second one, arriving once the window has gone, changes nothing.
        m.script.Parse("tap ResultOK\n");
        ASSERT_TRUE(m.RunScript(5)) << m.script.Describe();
        m.Run(0.1);
        result->PressedOK();
        m.Run(0.1);
        EXPECT_EQ(m.Shown("UnlockWindow"), !c.nextUnlocked);
        m.script.Parse(c.after);
        ASSERT_TRUE(m.RunUntil([&] { return m.engine.CurrentScene() == c.scene; }, 20))
            << m.script.Describe();
        m.Run(1.5);
        EXPECT_EQ(m.SceneLoads(c.scene), 1u);
        EXPECT_EQ(m.Lines("ui", {"UnlockWindow", "open"}).size(), c.nextUnlocked ? 0u : 1u);
        disk = MenuMatch::OnDisk();
        EXPECT_TRUE(disk.Entry(CT::Standard, 1)->IsUnlock());
        if (std::string(c.scene) == "ZeroOne2") {
            EXPECT_EQ(m.game->StageNo(), 1);
            EXPECT_EQ(m.game->RetryCount(), 0);
        }
    }
}

// Pause, then a confirmation: a double tap on Yes acts once; No and the back key close what is
// on top, and the back key in play pauses.
TEST(PauseMenu, ConfirmationsActOnceAndTheBackKeyClosesWhatIsOnTop) {
    const std::string pause = "wait-scene ZeroOne1\nwait-event aim what=ready\ntap PauseButton\n";
    struct Case {
        const char* name;
        std::string script;
        const char* scene;  // loaded once at the end; "" = the match goes on
        int retryCount;
    } cases[] = {
        {"retry", pause + "tap Retry\ntap RetryYes\ntap RetryYes\n", "ZeroOne1", 1},
        {"retire", pause + "tap Retire\ntap RetireYes\ntap RetireYes\n", "StageSelect", 0},
        {"no, then back twice", pause + "tap Retry\ntap RetryNo\ntap Retire\nback\nback\n", "", 0},
        {"back pauses, back resumes",
         "wait-scene ZeroOne1\nwait-event aim what=ready\nback\nback\n", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuMatch m("ZeroOne1", c.script);
        ASSERT_TRUE(m.RunScript(60)) << m.script.Describe();
        m.Run(2.5);
        if (*c.scene) {
            size_t expected = std::string(c.scene) == "ZeroOne1" ? 2u : 1u;
            EXPECT_EQ(m.SceneLoads(c.scene), expected);
            EXPECT_EQ(m.engine.CurrentScene(), c.scene);
        } else {
            EXPECT_EQ(m.engine.CurrentScene(), "ZeroOne1");
            EXPECT_FALSE(m.Shown("PauseMenu"));
            EXPECT_FALSE(m.Shown("RetryWindow"));
            EXPECT_FALSE(m.Shown("RetireWindow"));
            EXPECT_EQ(m.engine.GetTime().timeScale, 1.0);
            EXPECT_EQ(m.Lines("ui", {"PauseMenu", "open"}).size(), 1u);
            EXPECT_EQ(m.Lines("ui", {"PauseMenu", "close"}).size(), 1u);
        }
        EXPECT_EQ(m.game->RetryCount(), c.retryCount);
        if (std::string(c.name) == "retire") {
            EXPECT_EQ(m.Lines("save", {"stage.dat"}).size(), 1u);
        }
    }
}

// While paused the pause button dims with the HUD behind the veil, and a confirmation hides
// every menu button, Resume too (its corner used to show past the confirmation window).
TEST(PauseMenu, ConfirmationHidesTheMenuButtonsAndThePauseButtonDims) {
    MenuMatch m("ZeroOne1", "wait-scene ZeroOne1\nwait-event aim what=ready\ntap PauseButton\n");
    ASSERT_TRUE(m.RunScript(60)) << m.script.Describe();
    m.Run(0.5);
    GameObject* veil = m.engine.Find("PauseMenu")->FindChild("Veil");
    ASSERT_NE(veil, nullptr);
    float pauseDepth = m.engine.Find("PauseButton")->GetComponent<Sprite>()->Depth();
    EXPECT_GT(pauseDepth, veil->GetComponent<Sprite>()->Depth()) << "drawn over the veil";
    for (const char* b : {"Resume", "Help", "Retry", "Retire"}) EXPECT_TRUE(m.Shown(b)) << b;

    m.script.Parse("tap Retry\n");
    ASSERT_TRUE(m.RunScript(5)) << m.script.Describe();
    m.Run(0.2);
    ASSERT_TRUE(m.Shown("RetryWindow"));
    for (const char* b : {"Resume", "Help", "Retry", "Retire"}) EXPECT_FALSE(m.Shown(b)) << b;

    m.script.Parse("tap RetryNo\n");
    ASSERT_TRUE(m.RunScript(5)) << m.script.Describe();
    m.Run(0.2);
    for (const char* b : {"Resume", "Help", "Retry", "Retire"}) EXPECT_TRUE(m.Shown(b)) << b;
}

// A lost match: the lose window retries once for a double tap, and the back key leaves.
TEST(ResultScreen, LoseWindowRetriesOnceOrGoesBack) {
    struct Case {
        const char* name;
        const char* after;
        const char* scene;
        int retryCount;
    } cases[] = {
        {"retry twice", "tap LoseRetry\ntap LoseRetry\n", "ZeroOne1", 1},
        {"back key", "back\nback\n", "StageSelect", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuMatch m("ZeroOne1", "wait-scene ZeroOne1\nwait-event aim what=ready\n");
        ASSERT_TRUE(m.RunScript(60)) << m.script.Describe();
        // The opponent is out: the match ends as a loss on its turn.
        StageFlowBase::Instance()->SetEnemySumScore(0);
        m.script.Parse("throw miss1\nthrow miss1\nthrow miss1\n");
        ASSERT_TRUE(m.RunUntil([&] { return m.Shown("ResultLose"); }, 60));
        EXPECT_EQ(m.Lines("save", {"player.dat"}).size(), 1u);
        EXPECT_EQ(MenuMatch::OnDisk().playerData.PlayCount(), 1);
        EXPECT_FALSE(m.Shown("ResultWin"));
        m.script.Parse(c.after);
        ASSERT_TRUE(m.RunScript(10)) << m.script.Describe();
        m.Run(2.5);
        EXPECT_EQ(m.engine.CurrentScene(), c.scene);
        EXPECT_EQ(m.SceneLoads(c.scene), std::string(c.scene) == "ZeroOne1" ? 2u : 1u);
        EXPECT_EQ(m.game->RetryCount(), c.retryCount);
    }
}
