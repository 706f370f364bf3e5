// The HUD on its overlay widgets: number choices, hyphens, touch cover, plates, icons and
// the time gauges.
#include "core/language_manager.h"
#include "overlay_fixture.h"

using namespace darts;
using namespace darts::test;

// Exactly one of the three widgets may be shown for a total, picked by its digit count: 9 uses the
// single, 10 the double, 100 and 501 the triple. Zero still draws one digit instead of leaving the
// place blank.
TEST(Hud, TotalsPickTheWidgetBySize) {
    OverlayFixture f;
    auto& h = *f.hud;
    struct Case {
        int num;
        // Index into the array w below: 0 single, 1 double, 2 triple. The digits are sprite names
        // from left to right, joined by a space.
        size_t widget;
        std::string digits;
    } cases[] = {{9, 0, "num_hud_pc_9"},
                 {10, 1, "num_hud_pc_1 num_hud_pc_0"},
                 {100, 2, "num_hud_pc_1 num_hud_pc_0 num_hud_pc_0"},
                 {501, 2, "num_hud_pc_5 num_hud_pc_0 num_hud_pc_1"},
                 {0, 0, "num_hud_pc_0"}};
    f.hud->SetVisibleDartsZeroOneUI(true);
    // The cases share one HUD, so each call must also hide the widget of the case before. Going
    // from 501 to 0 has to put the triple away again.
    for (const Case& c : cases) {
        h.SetDartsZeroOnePlayerNum(c.num);
        NumberCounter* w[] = {h.DartsZeroOnePlayerNumSingle.Get(),
                              h.DartsZeroOnePlayerNumDouble.Get(),
                              h.DartsZeroOnePlayerNumTriple.Get()};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(OverlayFixture::Shown(&w[i]->Object()), i == c.widget) << c.num << " " << i;
        }
        EXPECT_EQ(OverlayFixture::Digits(w[c.widget]), c.digits) << c.num;
    }
    f.hud->SetVisibleDartsBlackJack(true);
    h.SetPlayerGamePointNum(9);
    EXPECT_TRUE(OverlayFixture::Shown(&h.PlayerGamePointNumSingle->Object()));
    EXPECT_FALSE(OverlayFixture::Shown(&h.PlayerGamePointNumDouble->Object()));
    h.SetPlayerGamePointNum(10);
    EXPECT_FALSE(OverlayFixture::Shown(&h.PlayerGamePointNumSingle->Object()));
    EXPECT_EQ(OverlayFixture::Digits(h.PlayerGamePointNumDouble.Get()),
              "num_hud_pc_1 num_hud_pc_0");
    // The opponent's digits come from the npc sprites, where the player's total uses the pc ones.
    h.SetDartsBlackJackEnemyNum(21);
    EXPECT_EQ(OverlayFixture::Digits(h.DartsBlackJackEnemyNumDouble.Get()),
              "num_hud_npc_2 num_hud_npc_1");
}

TEST(Hud, PerDartSlotsHyphensAndBustMarks) {
    OverlayFixture f;
    auto& h = *f.hud;
    h.SetVisibleDartsBlackJack(true);
    // The second argument is the dart's slot, 0 to 2. The score picks the single or double widget
    // within that slot, so 7 and 20 land in different arrays.
    h.SetPreScorePlayer(7, 0);
    EXPECT_TRUE(OverlayFixture::Shown(h.preScorePlayerSingle[0].Get()));
    EXPECT_FALSE(OverlayFixture::Shown(h.preScorePlayerDouble[0].Get()));
    h.SetPreScorePlayer(20, 2);
    EXPECT_TRUE(OverlayFixture::Shown(h.preScorePlayerDouble[2].Get()));
    EXPECT_EQ(OverlayFixture::Digits(h.preScorePlayerDouble[2]->GetComponent<NumberCounter>()),
              "num_w_2 num_w_0");
    h.SetPreScorePlayer(5, 3);  // out of range: logged, nothing shown
    // Slot 1 is the only slot no valid call has filled, so a score diverted into it would show
    // here.
    EXPECT_FALSE(OverlayFixture::Shown(h.preScorePlayerSingle[1].Get()));

    // The hyphens cover the slots of the darts not thrown: the last ones.
    struct Case {
        int shots;
        std::vector<bool> slotHyphens;  // slot 0, 1, 2
    } cases[] = {{0, {true, true, true}},
                 {1, {false, true, true}},
                 {2, {false, false, true}},
                 {3, {false, false, false}},
                 {4, {false, false, false}}};
    // A slot keeps its hyphen while its index is at least the number of shots: after 1 shot, slots
    // 1 and 2 still have theirs. A count of 4 exceeds the slots and must act like 3.
    for (const Case& c : cases) {
        h.SetPlayerHyphen(c.shots);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(f.Shown("HUD/BlackJackUI/PlayerSlot" + std::to_string(slot) + "/Hyphen"),
                      c.slotHyphens[size_t(slot)])
                << c.shots << " " << slot;
        }
    }
    h.SetVisibleBlackJackBustEnemy(true);
    EXPECT_TRUE(f.Shown("HUD/BlackJackUI/EnemyPlate/Bust"));
    EXPECT_FALSE(f.Shown("HUD/BlackJackUI/PlayerPlate/Bust"));
    // The call without a side must also clear the mark that the opponent's call set.
    h.SetVisibleBlackJackBustUI(false);
    EXPECT_FALSE(f.Shown("HUD/BlackJackUI/EnemyPlate/Bust"));
}

TEST(Hud, TouchCoverPlatesAndIconColours) {
    OverlayFixture f;
    auto& h = *f.hud;
    h.SetCanTouch(false);
    EXPECT_TRUE(f.Shown("TouchCover"));
    h.SetCanTouch(true);
    EXPECT_FALSE(f.Shown("TouchCover"));

    h.SetEnemyName(int(StageFlowBase::EnemyType::Bunny));
    // The plates are localised, so the expected suffix follows the system language and the test
    // holds on either kind of machine.
    const char* lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
    for (auto& plate : h.enemyNameSprites)
        EXPECT_EQ(plate->SpriteName(), std::string("zeroone_score_name_6") + lang);
    // An index of -1 must fall back to plate 1.
    h.SetEnemyName(-1);
    EXPECT_EQ(h.enemyNameSprites[0]->SpriteName(), std::string("zeroone_score_name_1") + lang);

    // Both updates read the turn from the flow, so it has to be set before they run.
    f.flow->SetIsPlayerTurn(false);
    h.DartsShotUpdate();
    h.DartsFrameUpdate();
    for (auto& icon : h.zeroOneShotSprite) EXPECT_EQ(icon->SpriteName(), "darts_arrow_npc");
    for (auto& frame : h.frameSprite) EXPECT_EQ(frame->SpriteName(), "darts_arrow_table_npc");
    // The flow still says it is the opponent's turn, so the player's frame here comes from the
    // argument alone.
    h.DartsFrameUpdate(true);
    EXPECT_EQ(h.frameSprite[1]->SpriteName(), "darts_arrow_table_pc");
}

TEST(Hud, GaugesEmptyAfterLimitTimeAndHideThePauseFromATenth) {
    for (bool zeroOne : {false, true}) {
        OverlayFixture f;
        auto& h = *f.hud;
        h.SetVisibleDartsZeroOneUI(zeroOne);
        h.SetVisibleDartsBlackJack(!zeroOne);
        GameObject* bar = (zeroOne ? h.ZeroOneTimeGauge : h.bjTimeGauge).Get();
        ASSERT_NE(bar, nullptr);
        if (zeroOne) {
            h.TimeGaugeInitializeZeroOne(10);
        } else {
            h.TimeGaugeInitialize(10);
        }
        // -1 means not seen yet. Only the first frame of each event is recorded, and an event that
        // never comes fails the checks below.
        double hiddenAt = -1, emptyAt = -1;
        for (int i = 0; i < 600; ++i) {
            f.engine.Frame(OverlayFixture::DT);
            // Showing the button before the gauge update matters: if it is hidden afterwards, this
            // frame's update hid it.
            h.SetVisiblePauseButton(true);  // the match loop shows it again every frame
            if (zeroOne) {
                // The break comes before any time is recorded, so the update that empties the bar
                // must be seen in its own frame.
                if (!h.IsGaugeUpdateZeroOne() || !h.IsGaugeUpdateBlackJack()) break;
                h.TimeGaugeUpdateZeroOne(nullptr);
            } else {
                if (!h.IsGaugeUpdateBlackJack()) break;
                h.TimeGaugeUpdate();
            }
            double t = (i + 1) * OverlayFixture::DT;
            if (hiddenAt < 0 && !f.Shown("PauseButton")) hiddenAt = t;
            if (emptyAt < 0 && bar->GetTransform().LocalScale().x <= 0) emptyAt = t;
        }
        // With a limit of 10 s, the last tenth starts at 9 s.
        EXPECT_NEAR(hiddenAt, 9.0, 0.05) << zeroOne;
        EXPECT_NEAR(emptyAt, 10.0, 0.05) << zeroOne;
        if (!zeroOne) {
            EXPECT_TRUE(h.IsTimeUpBust());
            EXPECT_EQ(f.pm->lastEffect, "StartBustAnimation");
        }
        // A refill gives the bar its full length back.
        if (zeroOne) {
            h.ResetTimeGaugeZeroOne();
        } else {
            h.ResetTimeGauge();
        }
        EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 1);
    }
}

TEST(Hud, PauseMenuStopsAndResumesGameTime) {
    OverlayFixture f;
    auto& h = *f.hud;
    h.ShowPauseMenu();
    EXPECT_TRUE(f.Shown("PauseMenu"));
    EXPECT_EQ(f.engine.GetTime().timeScale, 0);
    // Resume must stay when Help goes, or the player would have no way out of the stopped game.
    h.SetVisibleHelpAndRetireButton(false);
    EXPECT_FALSE(f.Shown("PauseMenu/Help"));
    EXPECT_TRUE(f.Shown("PauseMenu/Resume"));
    h.ClosePauseMenu();
    EXPECT_FALSE(f.Shown("PauseMenu"));
    EXPECT_EQ(f.engine.GetTime().timeScale, 1);
}
