// The rule pages of both sides: a side's first match stops behind them until they are paged
// through, once and not again (also after a restart), Help shows them in every match and the
// match goes on after them, and the two rule scenes lead back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/auto_text_setter.h"
#include "core/game.h"
#include "match/stage_flow_base.h"
#include "platform/ui/text_mesh.h"
#include "tutorial/rule_pages_record.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial_fixture.h"

namespace darts::test {
namespace {

struct Side {
    const char* scene;
    const char* rules;  // the "ui" screen of its pages
    const char* other;  // the other side's first stage
    const char* otherRules;
    int pages;
};
// Each row names the other as its other side, so the loops below check both directions of "this
// side seen, that one not".
const Side kSides[] = {
    {"ZeroOne1", "rules_zeroone", "BlackJack1_21", "rules_blackjack", 4},
    {"BlackJack1_21", "rules_blackjack", "ZeroOne1", "rules_zeroone", 5},
};

// Each page waits for its own ready event before the command, as a tap sent during the wait would
// be lost and the script would then come up one page short.
std::string PageThrough(int pages, const std::string& command = "tap RulesTouch") {
    std::string s;
    for (int i = 0; i < pages; ++i) s += Accepted(command);
    return s;
}

// The first dart of the match, once the player may throw.
const char* kFirstThrow = "wait-event aim what=ready\nthrow 50\nwait-event dart side=player\n";

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RulePages, ASidesFirstMatchWaitsBehindItsPagesOnceAndNotAgainAfterARestart) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.scene);
        // Declared outside the inner block so that it outlives the first run: the second run finds
        // the saves of the first. Each side gets a new folder, so nothing is seen beforehand.
        TempDataFolder folder("darts_rule_pages");
        {
            GameRun run;
            // Starts true and is cleared by a single frame with the panel up and time running. It
            // would also stay true if the panel never appeared, which the count of open events
            // below rules out.
            bool pausedBehindPages = true;
            run.onFrame = [&] {
                auto* tm = TutorialManager::Instance();
                GameObject* panel = std::string(side.rules) == "rules_zeroone"
                                        ? (tm ? tm->zeroOneTutorial.Get() : nullptr)
                                        : (tm ? tm->blackJackTutorial.Get() : nullptr);
                if (panel && panel->ActiveSelf() && run.engine.GetTime().timeScale != 0) {
                    pausedBehindPages = false;
                }
            };
            // Early taps are dropped, so this takes the full wait of every page.
            std::string script = "tap RulesTouch\n" + PageThrough(side.pages) + kFirstThrow;
            ASSERT_TRUE(run.Play(side.scene, script));
            EXPECT_TRUE(pausedBehindPages);
            EXPECT_EQ(run.Count("ui", {"screen=" + std::string(side.rules), "what=open"}), 1u);
            EXPECT_EQ(run.Count("ui", {"screen=" + std::string(side.rules), "what=close"}), 1u);
            EXPECT_EQ(run.Count("tutorial", {"what=show"}), size_t(side.pages));
            EXPECT_EQ(run.engine.GetTime().timeScale, 1);
            // The same match again in this run: straight on.
            run.events.clear();
            ASSERT_TRUE(run.Play(side.scene, kFirstThrow));
            EXPECT_EQ(run.Count("ui", {"screen=" + std::string(side.rules)}), 0u);
        }
        // A restart: the saved record keeps this side seen, and the other side still unseen.
        GameRun again;
        ASSERT_TRUE(again.Play(side.scene, kFirstThrow));
        EXPECT_EQ(again.Count("ui", {"screen=" + std::string(side.rules)}), 0u);
        // The script ends as soon as the pages open, so they are still up and the time scale is
        // still 0 when it is checked.
        ASSERT_TRUE(again.Play(side.other, "wait-event ui what=open\n"));
        EXPECT_EQ(again.Count("ui", {"screen=" + std::string(side.otherRules), "what=open"}), 1u);
        EXPECT_EQ(again.engine.GetTime().timeScale, 0);
    }
}

TEST(RulePages, ABrokenRecordIsLoggedThePagesShowAgainAndPagingThroughMendsIt) {
    TempDataFolder folder("darts_rule_pages_broken");
    { std::ofstream(folder.Path() / RulePagesRecord::FILE_NAME) << "darts-rule-pages 1\nstandard"; }
    // Made after the damaged file is written, so the run meets a record that breaks off before its
    // first value.
    GameRun run;
    ASSERT_TRUE(run.Play("ZeroOne1", PageThrough(4, "back") + kFirstThrow));
    bool logged = false;
    for (const std::string& line : run.Lines("log", {"level=error"})) {
        logged = logged || line.find("rulepages.dat") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(run.Count("ui", {"screen=rules_zeroone", "what=open"}), 1u);
    bool ok = false;
    RulePagesRecord r =
        RulePagesRecord::Parse(ReadFile(folder.Path() / RulePagesRecord::FILE_NAME), &ok);
    // Parse refuses a record with a line missing, so this shows that the whole file was written
    // anew and not just patched.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(r.standard);
    EXPECT_FALSE(r.scoreAttack);
}

TEST(RulePages, HelpShowsTheMatchsOwnRulesFromTheFirstPageAndTheMatchGoesOnAfterThem) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.scene);
        TempDataFolder folder("darts_rule_pages_help");
        // With both sides already seen, the match starts without pages, and the one open event
        // counted below must come from Help.
        RulePagesRecord{true, true}.Save();
        GameRun run;
        std::string firstPage, shownAtOpen;
        run.onFrame = [&] {
            auto* tm = TutorialManager::Instance();
            // Once a text has been caught the later frames are skipped; otherwise the following
            // pages would overwrite the first one.
            if (!tm || !shownAtOpen.empty()) return;
            bool zeroOne = std::string(side.rules) == "rules_zeroone";
            GameObject* panel = zeroOne ? tm->zeroOneTutorial.Get() : tm->blackJackTutorial.Get();
            AutoTextSetter* text =
                zeroOne ? tm->zeroOneTutorialText.Get() : tm->blackJackTutorialText.Get();
            if (panel && panel->ActiveSelf() && text) {
                shownAtOpen = text->Object().GetComponent<TextMesh>()->Text();
                firstPage = AutoTextSetter::GetText(text->ResourceName(0));
            }
        };
        std::string script = "wait-event aim what=ready\ntap PauseButton\ntap Help\n" +
                             PageThrough(side.pages) + "wait 0.5\n" + kFirstThrow;
        ASSERT_TRUE(run.Play(side.scene, script));
        EXPECT_EQ(run.Count("ui", {"screen=" + std::string(side.rules), "what=open"}), 1u);
        // Without this check, a panel that never showed would leave two empty strings, and the
        // comparison below would pass.
        EXPECT_FALSE(firstPage.empty());
        EXPECT_EQ(shownAtOpen, firstPage);
        EXPECT_EQ(run.engine.GetTime().timeScale, 1);
        // The menu may be absent or merely inactive; either counts as closed.
        auto* hud = run.engine.Find("MatchOverlay/PauseMenu");
        EXPECT_TRUE(hud == nullptr || !hud->ActiveSelf()) << "the pause menu stayed open";
    }
}

TEST(RulePages, HelpShownASecondTimeStartsAtTheFirstPage) {
    TempDataFolder folder("darts_rule_pages_again");
    RulePagesRecord{true, true}.Save();
    GameRun run;
    std::string script = "wait-event aim what=ready\ntap PauseButton\ntap Help\n" + PageThrough(2) +
                         "wait-event touch what=ready\n";
    ASSERT_TRUE(run.Play("ZeroOne1", script));
    auto* tm = TutorialManager::Instance();
    ASSERT_TRUE(tm);
    // Pages count from 0, so two accepted taps lead to 2. The script's last wait makes sure the
    // third page is ready before this is read.
    EXPECT_EQ(tm->zeroOneTutorialText->CurrentPage(), 2);
    // Left open on page 3 of 4; a new showing begins again at page 1.
    tm->ShowPages(TutorialLink::Pages::ZeroOne);
    EXPECT_EQ(tm->zeroOneTutorialText->CurrentPage(), 0);
}

TEST(RulePages, TheRuleScenesPageThroughWithTheBackKeyMarkTheSideSeenAndReturnToTheMenu) {
    struct Case {
        const char* scene;
        int pages;
        bool standard;
    } cases[] = {{"ZeroOneTutorial", 4, true}, {"BlackJackTutorial", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new folder for each case, so the side marked by the first scene is not found by the
        // second.
        TempDataFolder folder("darts_rule_scene");
        GameRun run;
        ASSERT_TRUE(run.Play(c.scene, PageThrough(c.pages, "back") + "wait-scene StageSelect\n"));
        Game* game = Game::Instance();
        ASSERT_TRUE(game);
        // Both flags are checked, since a scene must mark its own side and leave the other alone:
        // first in the running game, then in the record loaded afresh.
        EXPECT_EQ(game->IsStandardTutorialPlayed(), c.standard);
        EXPECT_EQ(game->IsScoreAttackTutorialPlayed(), !c.standard);
        RulePagesRecord r = RulePagesRecord::Load();
        EXPECT_EQ(r.standard, c.standard);
        EXPECT_EQ(r.scoreAttack, !c.standard);
    }
}

}  // namespace
}  // namespace darts::test
