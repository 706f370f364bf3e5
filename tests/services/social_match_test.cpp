// A real zero-one match won through the throwing script and reported by the game itself (the
// match end names the achievements, the result screen sends the win): the win's value is
// the darts it took, and the five achievements count the match once.
#include "darts/throw_fixture.h"
#include "darts/throw_script.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

TEST(SocialMatch, AZeroOneWinReportsTheDartsItTookAndCountsForTheFirstBand) {
    ThrowFixture f("ZeroOne1");
    ASSERT_NE(f.flow, nullptr);
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    social->LogIn();

    // 180, then 60, 57 and a double 2 for the last 121: six darts in two turns.
    RegisterThrowScript();
    ScriptPlayer script;
    auto err = script.Parse(
        "throw 60_Triple\nthrow 60_Triple\nthrow 60_Triple\n"
        "throw 60_Triple\nthrow 57_Triple\nthrow 4_double\n");
    ASSERT_FALSE(err.has_value()) << err->message;
    script.Attach(f.engine);
    HeadlessBackend headless;
    headless.SetScript(&script);
    f.engine.SetBackend(&headless);
    bool handedOver = false;
    for (double t = 0; t < 200 && !handedOver; t += ThrowFixture::DT) {
        f.engine.Frame(ThrowFixture::DT);
        for (const std::string& l : f.Of("handover"))
            handedOver |= l.find("ResultWin") != std::string::npos;
    }
    f.engine.SetBackend(nullptr);
    ASSERT_TRUE(handedOver);
    ASSERT_TRUE(social->Authenticated());

    EXPECT_EQ(SocialManager::WinScore(*f.flow), 6);
    // The service answers a frame later; a second round of names must not count it again.
    for (int i = 0; i < 5; ++i) f.engine.Frame(ThrowFixture::DT);
    for (const char* n : {"DartsDebut", "Beginner", "Intermediate", "Advanced", "Master"})
        social->ReportAchievement(n);
    f.engine.Frame(ThrowFixture::DT);

    auto best =
        social->Store().Best("darts.board.zeroone1", ScoreStore::Order::FewerRanksHigher, 5);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].value, 6);
    EXPECT_EQ(social->Store().FinishedMatches(), 1);
    EXPECT_EQ(social->Store().WonStages(), std::vector<std::string>{"ZeroOne1"});
    EXPECT_DOUBLE_EQ(social->Store().Progress("darts.achievement.debut"), 100);
    EXPECT_NEAR(social->Store().Progress("darts.achievement.beginner"), 33.33, 0.01);
    EXPECT_DOUBLE_EQ(social->Store().Progress("darts.achievement.intermediate"), 0);
}
