// The HUD's and the effects director's state as the match drives it.
#include "match_fixture.h"

using namespace darts;
using namespace darts::test;

// Calls the HUD's setters directly and reads back the state they leave, including values outside
// the expected range.
TEST(HudState, HyphensTouchCoverAndNamePlate) {
    MatchFixture m;
    struct Case {
        // Hyphens stand for the darts left out of three: 1 shot leaves 2. Past three shots the
        // count stops at 0 and does not go negative, as the case of 5 shows.
        int shots, hyphens;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {5, 0}};
    for (const Case& c : cases) {
        m.hud->SetPlayerHyphen(c.shots);
        EXPECT_EQ(m.hud->playerHyphen, c.hyphens) << c.shots;
    }
    m.hud->SetCanTouch(false);
    EXPECT_TRUE(m.hud->touchCoverVisible);
    m.hud->SetCanTouch(true);
    EXPECT_FALSE(m.hud->touchCoverVisible);
    m.hud->SetEnemyName(int(StageFlowBase::EnemyType::Bunny));
    EXPECT_EQ(m.hud->enemyNameSprite, "zeroone_score_name_6");
    // A number with no name plate of its own falls back to plate 1.
    m.hud->SetEnemyName(17);
    EXPECT_EQ(m.hud->enemyNameSprite, "zeroone_score_name_1");
    // The score comes first and the slot index second, so this writes 20 into slot 2.
    m.hud->SetPreScorePlayer(20, 2);
    EXPECT_TRUE(m.hud->preScorePlayerVisible[2]);
    EXPECT_EQ(m.hud->preScorePlayer[2], 20);
    m.hud->SetPreScorePlayer(7, 3);  // out of range: logged, nothing written
    EXPECT_FALSE(m.hud->preScorePlayerVisible[0]);
}

// Steps a 10 second gauge by hand until it runs out, then expects a time-up bust and a single
// timeup event.
TEST(HudState, GaugeEmptiesAfterLimitTimeAndHidesThePause) {
    MatchFixture m;
    m.hud->timeGaugeScale = 1;
    m.hud->TimeGaugeInitialize(10);
    m.hud->SetVisiblePauseButton(true);
    double hiddenAt = -1;
    // The cap of 600 frames is 12 seconds, so a gauge that never empties fails the test and does
    // not hang it.
    for (int i = 0; i < 600 && m.hud->IsGaugeUpdateBlackJack(); ++i) {
        m.engine.Frame(MatchFixture::DT);
        // Shown again before the gauge update, so the update has the last word in each frame and
        // must hide the button itself.
        m.hud->SetVisiblePauseButton(true);  // the match loop sets it too
        m.hud->TimeGaugeUpdate();
        // Records only the first hidden frame. Frame i has already run, hence i + 1: i = 449 gives
        // 450 * 0.02 = 9.0 seconds.
        if (hiddenAt < 0 && !m.hud->pauseButtonVisible) hiddenAt = (i + 1) * MatchFixture::DT;
    }
    EXPECT_FALSE(m.hud->IsGaugeUpdateBlackJack());
    EXPECT_TRUE(m.hud->IsTimeUpBust());
    EXPECT_NEAR(hiddenAt, 9.0, 0.05);  // 0.1 of the width left
    EXPECT_EQ(m.Of("timeup").size(), 1u);
}

// Checks which sprites the director picks, then how its banners work with the HUD's touch cover.
TEST(DirectorState, WindowLabelsAndBanners) {
    MatchFixture m;
    // Only a count of exactly 1 takes the singular label; 3 and 0 both take the plural.
    m.pm->SetBlackJackGamePoint(1, 3);
    EXPECT_EQ(m.pm->blackJackPointPlayerSprite, "bj_result_point");
    EXPECT_EQ(m.pm->blackJackPointEnemySprite, "bj_result_points");
    m.pm->SetBlackJackGamePoint(0, 2);
    EXPECT_EQ(m.pm->blackJackPointPlayerSprite, "bj_result_points");  // "0 POINTS"
    m.pm->BlackJackResult(int(StageFlowBase::Winner::Enemy));
    // A call without a winner must leave the earlier sprite alone, so the losing result is set
    // first.
    m.pm->BlackJackResult(int(StageFlowBase::Winner::None));
    EXPECT_EQ(m.pm->blackJackResultSprite, "bj_result_lose");

    // The opponent's banner leaves touch alone; the player's refuses it until it closes.
    m.hud->SetCanTouch(true);
    // The opponent's banner has to go first, since the player's would already have raised the
    // cover.
    m.pm->StartEnemyTurnAnimation();
    EXPECT_FALSE(m.hud->touchCoverVisible);
    m.pm->StartPlayerTurnAnimation();
    EXPECT_TRUE(m.hud->touchCoverVisible);
    m.Run(m.pm->turnMotionTime + 2.1);
    EXPECT_FALSE(m.hud->touchCoverVisible);
    EXPECT_TRUE(m.pm->IsPlayerTurnAnimationEnd());
    EXPECT_TRUE(m.flow->IsCanTouch());

    // While paused the round banner does not refuse touch.
    m.engine.SetTimeScale(0);
    // The banner still counts as a running turn animation, even though it leaves the cover down.
    m.pm->StartRoundAnimation();
    EXPECT_FALSE(m.hud->touchCoverVisible);
    EXPECT_TRUE(m.flow->IsTurnAnimation());
    EXPECT_EQ(m.pm->roundNum, 1);
}
