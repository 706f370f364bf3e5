// The effects director on its overlay: placements, pictures, touch, banners and their
// closing sequences, the Black Jack window and the opponent's windows.
#include "core/auto_text_setter.h"
#include "core/language_manager.h"
#include "overlay_fixture.h"
#include "platform/platform.h"
#include "presentation/widgets/bouncing_animations.h"

using namespace darts;
using namespace darts::test;

namespace {

// A sprite with words, in the device's language.
std::string Worded(const std::string& base) {
    // The tests run on a device of either language, so the expected name is built from the
    // language in force.
    return base + (LanguageManager::SystemIsJapanese() ? "_jp" : "_en");
}

// Height relative to the parent object, which is what the placement rules set.
float LocalY(GameObject* o) {
    return o->GetTransform().LocalPosition().y;
}

}  // namespace

TEST(Director, PlacementTableOfTheEffects) {
    // A screen of another height shows the screen-height rules and the camera ratio.
    const int H = 900;
    // 900 high gives a ratio of 900 / 720 = 1.25, so a rule that scales by the ratio and one that
    // takes a share of the height can be told from a fixed number.
    OverlayFixture f(1600, H);
    auto& pm = *f.pm;
    const float ratio = float(H) / 720.0f;
    // The HUD follows the screen once, hidden parts included.
    f.hud->SetVisibleDartsZeroOneUI(true);
    // 190 * 1.25 = 237.5, and the plate's picture grows by the same 1.25.
    EXPECT_NEAR(LocalY(f.Find("HUD/ZeroOneUI/PlayerPlate")), 190 * ratio, 0.01);
    EXPECT_NEAR(f.Find("HUD/ZeroOneUI/PlayerPlate")->GetComponent<Sprite>()->Scale().x, ratio,
                1e-4);
    // Two kinds of rule: the stamps scale a fixed offset (150 becomes 187.5, -100 becomes -125),
    // while the tons take a share of the height (900 / 7 is about 128.6, 900 / 10 is 90).
    struct Case {
        void (ProductionManager::*start)();
        const char* element;
        bool under;
        float y;  // where it stands once shown (stamps: before their drop)
    } cases[] = {
        {&ProductionManager::StartBullAnimation, "Effects/Bull", false, 150 * ratio},
        {&ProductionManager::StartBullAnimation, "Effects/Bull", true, -100 * ratio},
        {&ProductionManager::StartDoubleAnimation, "Effects/Double", false, 150 * ratio},
        {&ProductionManager::StartTripleAnimation, "Effects/Triple", true, -100 * ratio},
        {&ProductionManager::StartMissAnimation, "Effects/Miss", false, 30 * ratio},
        {&ProductionManager::StartBustAnimation, "Effects/Bust", true, -100 * ratio},
        {&ProductionManager::StartLowTonAnimation, "Effects/LowTon", false, H / 7.0f},
        {&ProductionManager::StartLowTonAnimation, "Effects/LowTon", true, -(H / 10.0f)},
        {&ProductionManager::StartHighTonAnimation, "Effects/HighTon", true, -(H / 10.0f)},
    };
    for (const Case& c : cases) {
        // The offset has to be set before the start, which places the effect by it. No frame runs
        // before the check, so a stamp is measured before it moves.
        pm.SetIsOffsetUnder(c.under);
        (pm.*c.start)();
        GameObject* o = f.Find(c.element);
        EXPECT_TRUE(OverlayFixture::Shown(o)) << c.element;
        EXPECT_NEAR(LocalY(o), c.y, 0.01) << c.element << " under=" << c.under;
    }
    // The hat trick and the ton 80 stay where the overlay put them.
    float hatY = LocalY(f.Find("Effects/HatTrick"));
    // The last row left the under offset on, so an unchanged height shows that the hat trick takes
    // no notice of it.
    pm.StartHatTrickAnimation();
    EXPECT_FLOAT_EQ(LocalY(f.Find("Effects/HatTrick")), hatY);

    // At 900 high the under score stands at 30 or -200, and the centre score at about 69.2 or
    // -128.6.
    struct ScoreCase {
        bool under;
        float underY, centerY;
    } scores[] = {{false, H / 30.0f, H / 13.0f}, {true, -(H / 4.5f), -(H / 7.0f)}};
    for (const ScoreCase& c : scores) {
        pm.SetIsOffsetUnder(c.under);
        pm.StartUnderScoreAnimation(120);
        pm.StartCenterScoreAnimation(9);
        EXPECT_NEAR(LocalY(f.Find("Effects/UnderScore")), c.underY, 0.01);
        EXPECT_NEAR(LocalY(f.Find("Effects/CenterScore")), c.centerY, 0.01);
    }
}

TEST(Director, ScoreDisplaysAndSidePictures) {
    OverlayFixture f;
    auto& pm = *f.pm;
    f.flow->SetIsPlayerTurn(true);
    pm.StartUnderScoreAnimation(120);
    // Digits gives the picture names in reading order. Three digits go to the triple counter, and
    // the player's turn picks the pc set of pictures.
    EXPECT_EQ(OverlayFixture::Digits(pm.UnderScoreNumTriple.Get()),
              "num_e_pc_1 num_e_pc_2 num_e_pc_0");
    // The counters for other lengths must be hidden, or two numbers would show at once.
    EXPECT_FALSE(OverlayFixture::Shown(&pm.UnderScoreNumSingle->Object()));
    EXPECT_FALSE(OverlayFixture::Shown(&pm.UnderScoreNumDouble->Object()));
    pm.StartCenterScoreAnimation(9);
    EXPECT_EQ(OverlayFixture::Digits(pm.CenterScoreNumSingle.Get()), "num_e_pc_9");
    // The turn is changed before the next start, which then picks the npc pictures.
    f.flow->SetIsPlayerTurn(false);
    pm.StartCenterScoreAnimation(10);
    // Going from 9 to 10 moves the number to the double counter, so the single one shown a moment
    // ago has to go.
    EXPECT_FALSE(OverlayFixture::Shown(&pm.CenterScoreNumSingle->Object()));
    EXPECT_EQ(OverlayFixture::Digits(pm.CenterScoreNumDouble.Get()), "num_e_npc_1 num_e_npc_0");

    pm.StartMissAnimation();
    EXPECT_EQ(pm.MissSprite->SpriteName(), Worded("e_npc_miss"));
    f.flow->SetIsPlayerTurn(true);
    pm.StartMissAnimation();
    EXPECT_EQ(pm.MissSprite->SpriteName(), Worded("e_pc_miss"));
}

TEST(Director, TouchIsRefusedWhileAnEffectShowsAndGrantedAfter) {
    OverlayFixture f;
    auto& pm = *f.pm;
    auto& h = *f.hud;
    f.flow->SetIsPlayerTurn(true);
    // Touch starts out granted, so the cover that follows is the effect's own doing.
    h.SetCanTouch(true);
    pm.StartBullAnimation();
    EXPECT_TRUE(h.touchCoverVisible);
    // The stamp drops in (its chain), then its closing sequence waits 2 s.
    f.Run(pm.effectMotionTime + 1.9);
    EXPECT_TRUE(h.touchCoverVisible);
    EXPECT_TRUE(f.Shown("Effects/Bull"));
    // The checks stand 0.1 s on each side of the closing: 1.9 s after the drop the stamp is still
    // up, at 2.1 s it is gone and touch is back.
    f.Run(0.2);
    EXPECT_FALSE(h.touchCoverVisible);
    EXPECT_FALSE(f.Shown("Effects/Bull"));
    EXPECT_NEAR(LocalY(f.Find("Effects/Bull")), 150, 0.01);  // back where it was placed

    // The hat trick never refuses; its closing still grants.
    pm.StartHatTrickAnimation();
    EXPECT_FALSE(h.touchCoverVisible);
    // Refused by hand, so that only the hat trick's closing can lift the cover again.
    h.SetCanTouch(false);
    f.Run(3);
    EXPECT_FALSE(h.touchCoverVisible);

    // On the opponent's turn nothing refuses touch.
    f.flow->SetIsPlayerTurn(false);
    // Both starts are made with touch granted, and the cover has to stay away after the two of
    // them.
    pm.StartTon80Animation();
    pm.StartEnemyTurnAnimation();
    EXPECT_FALSE(h.touchCoverVisible);
}

TEST(Director, TwoBullsInQuickSuccession) {
    OverlayFixture f;
    auto& pm = *f.pm;
    pm.StartBullAnimation();
    // Long enough for the first stamp to be under way when the second start comes.
    f.Run(0.3);
    pm.SetIsOffsetUnder(true);
    pm.StartBullAnimation();  // replaces picture and place
    // The default screen has a ratio of 1, so the place is -100 itself. The stored place must be
    // that of the second start, not the 150 of the first.
    EXPECT_NEAR(pm.InitBullPos.y, -100, 0.01);
    // The first chain was cut short; the second one's end comes after its own motion and
    // its closing hides the stamp 2 s later.
    f.Run(pm.effectMotionTime + 2.1);
    EXPECT_FALSE(f.Shown("Effects/Bull"));
}

TEST(Director, RoundBannerThenTurnBannerEveryRound) {
    OverlayFixture f;
    auto& pm = *f.pm;
    auto& h = *f.hud;
    f.flow->SetIsPlayerTurn(true);
    f.flow->dartsRules = StageFlowBase::Rules::ZeroOne;
    // Two rounds, because the second has to work from what the first one left behind.
    for (int round = 0; round < 2; ++round) {
        f.flow->SetRoundCount(round);
        // Cleared each time, so that the true found at the end of the round was set in this round.
        pm.SetIsPlayerTurnAnimationEnd(false);
        // The engine's own clock, which moves only with the frames run here.
        double t0 = f.engine.GetTime().time;
        pm.StartRoundAnimation();
        // Rounds are counted from 0 and shown from 1: count 0 shows num_gold_1.
        EXPECT_EQ(OverlayFixture::Digits(pm.RoundNum.Get()),
                  "num_gold_" + std::to_string(round + 1));
        EXPECT_TRUE(h.touchCoverVisible);
        EXPECT_TRUE(f.flow->IsTurnAnimation());
        f.Run(pm.roundMotionTime);
        // Rested on its place, scaled to the screen.
        EXPECT_NEAR(LocalY(f.Find("Banners/Round")), 60, 0.5) << round;
        // The round banner rests for 2 + 1 s and then starts the turn banner itself; the test
        // never calls for it. The extra 0.05 s takes in the rounding to whole frames.
        f.Run(3.05);
        EXPECT_FALSE(f.Shown("Banners/Round"));
        EXPECT_TRUE(f.Shown("Banners/PlayerTurn")) << round;
        // With this margin and the one before it, the round takes about 7.1 s, within the 0.15 s
        // allowed around 7.
        f.Run(pm.turnMotionTime + 2.05);
        EXPECT_TRUE(pm.IsPlayerTurnAnimationEnd()) << round;
        EXPECT_FALSE(f.Shown("Banners/PlayerTurn"));
        EXPECT_FALSE(h.touchCoverVisible);
        // The end of the turn banner is what hands over the turn: the time gauge of the zero-one
        // rules runs, the pause button shows and touch is granted.
        EXPECT_TRUE(f.flow->IsTimeGaugeUpdateZeroOne());
        EXPECT_TRUE(h.pauseButtonVisible);
        // The whole chain: 1 s fall, 2 + 1 s, 1 s fall, 2 s.
        EXPECT_NEAR(f.engine.GetTime().time - t0, 7.0, 0.15) << round;
        // Switched off so that the second round has to switch it on again.
        f.flow->SetIsTimeGaugeUpdateZeroOne(false);
    }
}

TEST(Director, PausedRoundBannerLeavesTouchAlone) {
    OverlayFixture f;
    f.flow->SetIsPlayerTurn(true);
    f.hud->SetCanTouch(true);
    // Must come before the start, since the paused state is looked at there: no frame runs in this
    // test.
    f.engine.SetTimeScale(0);
    f.pm->StartRoundAnimation();
    EXPECT_FALSE(f.hud->touchCoverVisible);
    // The banner is still prepared with its number (count 0, shown as 1); only the touch cover is
    // left out.
    EXPECT_EQ(f.pm->roundNum, 1);
}

TEST(Director, BlackJackWindowShowsTheRoundAndPoints) {
    OverlayFixture f;
    auto& pm = *f.pm;
    pm.StartBlackJackWindow();
    pm.BlackJackResult(int(StageFlowBase::Winner::Player));
    pm.SetBlackJackRoundNum(3);
    // One point and three points, so the two labels must differ: singular for the player, plural
    // for the opponent.
    pm.SetBlackJackGamePoint(1, 3);
    EXPECT_TRUE(f.Shown("Banners/BlackJackWindow"));
    EXPECT_EQ(pm.blackJackResult->SpriteName(), Worded("bj_result_win"));
    EXPECT_EQ(OverlayFixture::Digits(pm.blackJackRoundNumCounter.Get()), "num_gold_3");
    EXPECT_EQ(pm.blackJackPointPlayer->SpriteName(), Worded("bj_result_point"));
    EXPECT_EQ(pm.blackJackPointEnemy->SpriteName(), Worded("bj_result_points"));
    EXPECT_EQ(OverlayFixture::Digits(pm.blackJackGamePointNumEnemy.Get()), "num_hud_npc_3");
    pm.SetBlackJackGamePoint(0, 2);
    EXPECT_EQ(pm.blackJackPointPlayer->SpriteName(), Worded("bj_result_points"));  // 0 POINTS
    // With no winner the picture is still the win one. It was already showing, so this does not
    // tell a kept picture from one set again.
    pm.BlackJackResult(int(StageFlowBase::Winner::None));
    EXPECT_EQ(pm.blackJackResult->SpriteName(), Worded("bj_result_win"));
    // Up for its fall and 3.5 s more, then hidden and ready for the next round end.
    f.Run(pm.blackJackWindowMotionTime + 3.4);
    // 3.4 s is just short of the 3.5 s rest; the next 0.2 s goes past it.
    EXPECT_TRUE(f.Shown("Banners/BlackJackWindow"));
    f.Run(0.2);
    EXPECT_FALSE(f.Shown("Banners/BlackJackWindow"));
    // A second start after the closing must fall to the same resting place, height 0, and not
    // begin from where the first one ended.
    pm.StartBlackJackWindow();
    f.Run(pm.blackJackWindowMotionTime);
    EXPECT_TRUE(f.Shown("Banners/BlackJackWindow"));
    EXPECT_NEAR(LocalY(f.Find("Banners/BlackJackWindow")), 0, 0.5);
}

TEST(Director, FinalBannersStayUntilTheResultScreen) {
    OverlayFixture f;
    auto& pm = *f.pm;
    f.hud->SetCanTouch(true);
    pm.StartWinAnimation();
    EXPECT_TRUE(f.hud->touchCoverVisible);
    // Far longer than the 2 to 3.5 s after which the other effects and windows close, so a banner
    // still up has no closing of its own.
    f.Run(12);
    EXPECT_TRUE(f.Shown("Banners/Win"));
    EXPECT_FLOAT_EQ(f.Find("Banners/Win")->GetTransform().LocalScale().x, 1);
    // This call also takes down the final banner, although no result message was opened here.
    pm.EndResultCharaMessageWindowAnimation();
    EXPECT_FALSE(f.Shown("Banners/Win"));
}

TEST(Director, EventWindowPagesAndFileNames) {
    // Opponent and outcome both change between the rows, so a name, portrait or page fixed in the
    // code would fail one of them: Sarah with success gives page 1, Steve with failure page 2.
    struct Case {
        StageFlowBase::EnemyType enemy;
        bool succeed;
        const char* file;
        int verdictPage;
        const char* portrait;
    } cases[] = {
        {StageFlowBase::EnemyType::Sarah, true, "EnemyMessage_sarah", 1, "npc_message_icon_2"},
        {StageFlowBase::EnemyType::Steve, false, "EnemyMessage_steve", 2, "npc_message_icon_3"}};
    for (const Case& c : cases) {
        // A new overlay for each row, so that no page or file name is carried over.
        OverlayFixture f;
        auto& pm = *f.pm;
        // Set before the window starts, because the start builds the file name and picks the
        // portrait from it.
        f.flow->enemyName = c.enemy;
        pm.StartEnemyMessageWindowAnimation();
        EXPECT_TRUE(pm.IsCharaMessage());
        AutoTextSetter* text = pm.enemyMessageWindowText.Get();
        f.Run(0.1);
        EXPECT_EQ(text->GetFileName(), c.file);
        EXPECT_EQ(text->CurrentPage(), 0);
        EXPECT_EQ(pm.charaImage->SpriteName(), c.portrait);
        auto* mesh = text->Object().GetComponent<TextMesh>();
        // Kept for later: the verdict must change these words, and the step back must restore them
        // exactly.
        std::string page0 = mesh->Text();
        EXPECT_FALSE(page0.empty());
        // The window closes itself 2 s after its fall.
        f.Run(pm.messageWindowMotionTime + 2.0);
        // The 0.1 s run before counts too, so this is 0.1 s past the closing.
        EXPECT_FALSE(pm.IsCharaMessage());
        EXPECT_FALSE(f.Shown("MessageWindows/EnemyMessage"));

        // The verdict: the page of the outcome, then back to page 0 and the base name.
        if (c.succeed) {
            // Success turns to page 1 and failure to page 2, each counted from the event's page 0.
            pm.EventSucceed();
        } else {
            pm.EventFailed();
        }
        pm.SetVisibleEnemyMessageWindow(true);
        EXPECT_EQ(text->CurrentPage(), c.verdictPage);
        EXPECT_NE(mesh->Text(), page0);
        EXPECT_TRUE(f.Shown("MessageWindows/EnemyMessage"));
        // Each outcome has its own way back: success returns from 1 to 0, failure from 2 to 0. The
        // call must match the verdict given, and it comes before the window is hidden.
        if (c.succeed) {
            pm.SucceedPrevPage();
        } else {
            pm.FailedPrevPage();
        }
        pm.SetVisibleEnemyMessageWindow(false);
        EXPECT_EQ(text->CurrentPage(), 0);
        EXPECT_EQ(mesh->Text(), page0);
        // The opponent's part of the name is gone once the window has closed.
        EXPECT_EQ(text->GetFileName(), "EnemyMessage");
        EXPECT_FLOAT_EQ(LocalY(f.Find("MessageWindows/EnemyMessage")),
                        pm.InitEnemyMessageWindowPos.y);
        // The next event gets the opponent's name again.
        pm.StartEnemyMessageWindowAnimation();
        // Exactly the same name as the first time: the suffix stands in it once, not added to an
        // earlier one.
        EXPECT_EQ(text->GetFileName(), c.file);
    }
}

TEST(Director, BeginingAndResultWindows) {
    OverlayFixture f;
    auto& pm = *f.pm;
    f.flow->enemyName = StageFlowBase::EnemyType::Bob;
    pm.StarttBeginingEnemyMessageWindowAnimation();
    EXPECT_TRUE(pm.IsCharaBeginingMessage());
    // The opponent's suffix is added to the base name of this window, as it is for the event
    // window.
    EXPECT_EQ(pm.enemyStartMessage->GetFileName(), "EnemyBeginingMessage_bob");
    f.Run(pm.messageWindowMotionTime + 2.05);
    EXPECT_FALSE(pm.IsCharaBeginingMessage());
    EXPECT_FALSE(f.Shown("MessageWindows/BeginingMessage"));

    // The player has won: Bob's own result is a loss.
    pm.StartResultCharaMessageWindowAnimation(int(StageFlowBase::BattleResult::Lose));
    f.Run(0.1);
    // Two parts are added here, first the opponent and then the outcome as he sees it.
    EXPECT_EQ(pm.resultMessageText->GetFileName(), "EnemyResultMessage_bob_Lose");
    EXPECT_EQ(pm.resultCharaImage->SpriteName(), "npc_message_icon_1");
    EXPECT_FALSE(pm.resultMessageText->Object().GetComponent<TextMesh>()->Text().empty());
    // Longer than the fall and the 2 s after which the beginning window closed itself, so this
    // window is shown to wait for the call below.
    f.Run(5);
    EXPECT_TRUE(f.Shown("MessageWindows/ResultMessage"));  // the controller hides it
    pm.EndResultCharaMessageWindowAnimation();
    EXPECT_FALSE(f.Shown("MessageWindows/ResultMessage"));
    // A number beyond the six opponents falls back to the bunny's suffix and reads nothing past
    // the end.
    EXPECT_STREQ(ProductionManager::CharaSuffix(9), "_bunny");
}

TEST(Director, AnEventWithoutAVerdictLeavesTheNextWindowItsText) {
    // A zero-one event turn cut short by a bust opens the window again with no verdict
    // between; the window must show the same opponent's pages, not an empty text.
    OverlayFixture f;
    auto& pm = *f.pm;
    f.flow->enemyName = StageFlowBase::EnemyType::Charlie;
    AutoTextSetter* text = pm.enemyMessageWindowText.Get();
    auto* mesh = text->Object().GetComponent<TextMesh>();
    // Reads the expected words from the same resources, as in Text/en/EnemyMessage_charlie_0, so
    // the test holds when the texts are reworded.
    auto page = [](int p) {
        return AutoTextSetter::GetText(std::string("Text/") +
                                       (LanguageManager::SystemIsJapanese() ? "jp/" : "en/") +
                                       "EnemyMessage_charlie_" + std::to_string(p));
    };
    // A text that is not found would make an empty window look right, so the page must have words
    // before it is compared.
    ASSERT_FALSE(page(1).empty());
    // Three openings in a row, none followed by a verdict: a name or page that drifted by one step
    // each time would show by the third.
    for (int open = 0; open < 3; ++open) {
        pm.StartEnemyMessageWindowAnimation();
        f.Run(0.1);
        EXPECT_EQ(mesh->Text(), page(0)) << "window " << open;
        // Together with the 0.1 s above this passes the window's own closing, so each opening
        // starts from a closed window.
        f.Run(pm.messageWindowMotionTime + 2.0);
    }
    pm.EventSucceed();
    pm.SetVisibleEnemyMessageWindow(true);
    EXPECT_EQ(mesh->Text(), page(1));
    // The verdict is taken back before the window closes, and the opening after it has to begin at
    // page 0 again.
    pm.SucceedPrevPage();
    pm.SetVisibleEnemyMessageWindow(false);
    pm.StartEnemyMessageWindowAnimation();
    f.Run(0.1);
    EXPECT_EQ(mesh->Text(), page(0));
    // The window is still open from its start, so the new page must reach the text at once, with
    // no call to show it.
    pm.EventFailed();
    EXPECT_EQ(mesh->Text(), page(2));
}

TEST(Director, TheEventWindowShowsTheTextOfTheRuleSet) {
    // Each rule set's event is another play, so each has its own words for every opponent.
    const char* suffixes[] = {"_charlie", "_bob", "_sarah", "_steve", "_bartender", "_bunny"};
    const std::string lang = LanguageManager::SystemIsJapanese() ? "jp/" : "en/";
    for (auto rules : {StageFlowBase::Rules::ZeroOne, StageFlowBase::Rules::BlackJack}) {
        // The rule set picks the base name, and the opponent's suffix follows:
        // EnemyMessageBlackJack_bob_0 against EnemyMessage_bob_0.
        const std::string base =
            rules == StageFlowBase::Rules::BlackJack ? "EnemyMessageBlackJack" : "EnemyMessage";
        // The number serves both as the opponent and as the place in the suffix list, so the two
        // must keep the same order.
        for (int enemy = 0; enemy < 6; ++enemy) {
            OverlayFixture f;
            auto& pm = *f.pm;
            // Rules and opponent have to be in place before the window starts, as its text is
            // chosen then.
            f.flow->dartsRules = rules;
            f.flow->enemyName = StageFlowBase::EnemyType(enemy);
            auto page = [&](int p) {
                return AutoTextSetter::GetText("Text/" + lang + base + suffixes[enemy] + "_" +
                                               std::to_string(p));
            };
            auto* mesh = pm.enemyMessageWindowText->Object().GetComponent<TextMesh>();
            const std::string what = base + suffixes[enemy];
            pm.StartEnemyMessageWindowAnimation();
            f.Run(0.1);
            // Stops here if the text is missing, because two empty strings would pass as equal.
            ASSERT_FALSE(page(0).empty()) << what;
            EXPECT_EQ(mesh->Text(), page(0)) << what;
            f.Run(pm.messageWindowMotionTime + 2.0);
            pm.EventFailed();
            pm.SetVisibleEnemyMessageWindow(true);
            EXPECT_EQ(mesh->Text(), page(2)) << what;
        }
    }
}

// Every worded picture of the match is the device's language's, and English counts its
// points: "1 POINT", "0 POINTS", "3 POINTS".
TEST(Director, WordedPicturesFollowTheLanguageAndEnglishCountsPoints) {
    for (bool jp : {true, false}) {
        // Set before the overlay is built, so that pictures chosen while building follow it as
        // well.
        Device::OverrideLanguage(jp ? SystemLanguage::Japanese : SystemLanguage::English);
        const std::string lang = jp ? "_jp" : "_en";
        OverlayFixture f;
        auto& pm = *f.pm;
        f.flow->SetIsPlayerTurn(true);
        pm.StartBlackJackWindow();
        pm.BlackJackResult(int(StageFlowBase::Winner::Enemy));
        EXPECT_EQ(pm.blackJackResult->SpriteName(), "bj_result_lose" + lang);
        // English takes the singular for 1 alone; 0 is plural. The Japanese pictures go by the
        // same two base names.
        struct Count {
            int n;
            const char* label;
        } counts[] = {{0, "bj_result_points"}, {1, "bj_result_point"}, {3, "bj_result_points"}};
        for (const Count& c : counts) {
            // Both sides get the same count, so one row checks the player's label and the
            // opponent's.
            pm.SetBlackJackGamePoint(c.n, c.n);
            EXPECT_EQ(pm.blackJackPointPlayer->SpriteName(), c.label + lang) << c.n;
            EXPECT_EQ(pm.blackJackPointEnemy->SpriteName(), c.label + lang) << c.n;
        }
        pm.StartMissAnimation();
        EXPECT_EQ(pm.MissSprite->SpriteName(), "e_pc_miss" + lang);
        f.hud->SetEnemyName(int(StageFlowBase::EnemyType::Bob));
        // The name pictures are numbered from 1: Bob is number 1 among the opponents counted from
        // 0, so his picture is 2.
        EXPECT_EQ(f.hud->enemyNameSprites[0]->SpriteName(), "zeroone_score_name_2" + lang);
        f.Run(0.1);
        // Shown or waiting, no picture of the overlay is in the other language.
        std::vector<Sprite*> sprites;
        // The true takes in inactive objects too, which is how pictures not yet shown are checked.
        f.engine.Find("MatchOverlay")->GetComponentsInChildren<Sprite>(sprites, true);
        // With an empty list the loop below would pass without checking anything.
        ASSERT_GT(sprites.size(), 50u);
        for (Sprite* s : sprites) {
            const std::string& n = s->SpriteName();
            // Only names that end in a language suffix carry words; a picture such as num_gold_1
            // is the same in both languages and is passed over.
            const bool worded = n.size() > 3 && (n.ends_with("_jp") || n.ends_with("_en"));
            if (worded) EXPECT_TRUE(n.ends_with(lang)) << n << " in a " << lang << " match";
        }
    }
    // The override holds for the whole process. Left in place, it would make the tests that ask
    // for the device's language run in English.
    Device::ClearLanguageOverride();
}
