// Black Jack turns: the repeat rule, busts and disqualification, shown and round totals, the
// change after every dart with its waits, skipped turns, round ends, time-up and match end.
#include "match_fixture.h"

using namespace darts;
using namespace darts::test;
using Rules = StageFlowBase::Rules;

namespace {

MatchSettings BlackJack(std::string scene = "BlackJack21", bool starterPlayer = true) {
    MatchSettings s;
    s.scene = std::move(scene);
    s.rules = Rules::BlackJack;
    s.starterPlayer = starterPlayer;
    s.enemyTargets = std::vector<std::string>(60, "20_in");
    return s;
}

// Plays one turn: the side to throw lands its dart on tag, or, disqualified, is skipped.
void Turn(MatchFixture& m, const std::string& tag) {
    bool player = m.flow->IsPlayerTurn();
    int changes = int(m.Of("turn").size());
    bool out = player ? m.flow->IsDisqualificationPlayer() : m.flow->IsDisqualificationEnemy();
    if (!out) {
        if (player) {
            Darts* d = m.PlayerThrow();
            m.Run(0.1);
            m.Land(d, tag);
        } else {
            m.LandNext(tag, 15);
        }
    }
    ASSERT_TRUE(m.RunUntil([&] { return int(m.Of("turn").size()) > changes; }, 15));
}

}  // namespace

TEST(BlackJackFlow, BookingAcrossARound) {
    struct Case {
        const char* scene;
        std::vector<std::string> tags;  // P, E, P, E, ...
        int player, enemy;              // round totals after the darts
        int shownPlayer, shownEnemy;
        bool dqPlayer, dqEnemy;
    } cases[] = {
        {"BlackJack21", {"Score20", "Score05", "Score01"}, 21, 5, 21, 5, false, false},
        {"BlackJack21",
         {"Score20", "Score05", "Score01", "Score06", "Score02"},
         0,
         11,
         23,
         11,
         true,
         false},
        {"BlackJack21", {"TripleScore20"}, 0, 0, 60, 0, true, false},
        {"BlackJack21", {"Score05", "TripleScore20", "Score20"}, 0, 0, 5, 60, true, true},
        {"BlackJack51", {"Score50", "Score01", "Score01"}, 0, 1, 50, 1, true, false},
        {"BlackJack51", {"Score50", "Score05", "Score50"}, 0, 5, 50, 5, true, false},
        {"BlackJack51", {"TripleScore17", "Wall"}, 51, 0, 51, 0, false, true},
    };
    for (const Case& c : cases) {
        MatchFixture m(BlackJack(c.scene));
        for (const std::string& t : c.tags) Turn(m, t);
        SCOPED_TRACE(std::string(c.scene) + " " + c.tags.back());
        EXPECT_EQ(m.flow->PlayerSumScore(), c.player);
        EXPECT_EQ(m.flow->EnemySumScore(), c.enemy);
        EXPECT_EQ(m.flow->BlackJackPlayerShowSumScore(), c.shownPlayer);
        EXPECT_EQ(m.flow->BlackJackEnemyShowSumScore(), c.shownEnemy);
        EXPECT_EQ(m.flow->IsDisqualificationPlayer(), c.dqPlayer);
        EXPECT_EQ(m.flow->IsDisqualificationEnemy(), c.dqEnemy);
    }
}

TEST(BlackJackFlow, RepeatRuleComparesNumbersAndClearsEachRound) {
    MatchFixture m(BlackJack());
    Turn(m, "Score01");
    Turn(m, "TripleScore05");  // opponent 15
    Turn(m, "Score05");        // the 5 was hit by the other side: 0, bust
    auto darts = m.Of("dart");
    ASSERT_EQ(darts.size(), 3u);
    EXPECT_EQ(Field(darts[2].line, "score"), "0");
    EXPECT_EQ(Field(darts[2].line, "bust"), "true");
    EXPECT_EQ(Field(darts[2].line, "disqualified"), "true");
    EXPECT_EQ(m.hud->playerHyphen, 1);  // two darts thrown: one slot left
    EXPECT_FALSE(m.hud->shotNumBlackJackPlayer[0]);
    EXPECT_EQ(m.flow->GetBlackJackScoreDataString(2), "05");
    // The board number 05 blinked once and stays hidden; 01 too.
    m.Run(3);
    EXPECT_FALSE(m.engine.Find("BoardNum")->FindChild("num_05")->ActiveSelf());
    EXPECT_FALSE(m.engine.Find("BoardNum")->FindChild("num_01")->ActiveSelf());
    // Play the round out: the opponent throws twice more, the player is skipped.
    Turn(m, "Score02");
    Turn(m, "");
    Turn(m, "Score03");
    auto rounds = m.Of("round");
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(Field(rounds[0].line, "player"), "0");
    EXPECT_EQ(Field(rounds[0].line, "enemy"), "3");
    EXPECT_EQ(Field(rounds[0].line, "winner"), "\"Enemy\"");
    EXPECT_EQ(m.flow->GetBlackJackScoreDataString(0), "");
    EXPECT_TRUE(m.engine.Find("BoardNum")->FindChild("num_05")->ActiveSelf());
    // Round two: the 5 scores again.
    Turn(m, "Score05");
    EXPECT_EQ(m.flow->PlayerSumScore(), 5);
}

TEST(BlackJackFlow, ChangeWaitsAndSkippedTurns) {
    MatchFixture m(BlackJack());
    Darts* d = m.PlayerThrow();
    m.Run(MatchFixture::DT);
    double t0 = m.Now();
    m.Run(0.2);
    m.Land(d, "TripleScore20");  // bust: the player is out for the round
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("turn").empty(); }, 10));
    // The ending side was disqualified by its own dart in flight: it was not out when the
    // change began, so the flight wait of 3.5 s applies.
    EXPECT_NEAR(m.Now() - t0, 3.5, 0.05);
    EXPECT_NEAR(m.TimeOf("effect", "StartEnemyTurnAnimation") - t0, 3.5, 0.05);
    m.LandNext("Score20", 15);
    ASSERT_TRUE(m.RunUntil([&] { return m.Of("turn").size() == 2; }, 10));
    // The player's skipped turn passes as a change of 0.5 s.
    double flip = m.Now();
    ASSERT_TRUE(m.RunUntil([&] { return m.Of("turn").size() == 3; }, 5));
    EXPECT_NEAR(m.Now() - flip, 0.5 + MatchFixture::DT, 0.05);
    EXPECT_EQ(m.flow->ChangeCount(), 3);
    EXPECT_EQ(m.flow->BlackJackSaveCount(), 3);
    EXPECT_EQ(m.flow->GetBlackJackScoreDataString(2), "");
}

TEST(BlackJackFlow, RoundEndWindowAndGamePoints) {
    MatchFixture m(BlackJack());
    for (const char* t : {"Score10", "Score09", "Score08", "Score07"}) Turn(m, t);
    Turn(m, "Score01");  // player 19
    // The opponent's third dart ends the round: 18 against 19.
    m.LandNext("Score02", 15);
    double landed = m.Now();
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("round").empty(); }, 15));
    EXPECT_NEAR(m.Now() - landed, 3.5 + 5.0 - 0.2, 0.5);
    EXPECT_EQ(m.pm->blackJackResultSprite, "bj_result_win");
    EXPECT_EQ(m.pm->blackJackRoundNum, 1);
    EXPECT_EQ(m.pm->blackJackPointPlayerSprite, "bj_result_points");
    EXPECT_EQ(m.pm->blackJackPointEnemySprite, "bj_result_points");  // "0 POINTS"
    EXPECT_EQ(m.flow->PlayerGamePoint(), 2);
    EXPECT_EQ(m.flow->EnemyGamePoint(), 0);
    EXPECT_EQ(m.flow->RoundCount(), 1);
    EXPECT_EQ(m.flow->ChangeCount(), 0);
    EXPECT_EQ(m.flow->PlayerSumScore(), 0);
    EXPECT_EQ(m.flow->BlackJackPlayerShowSumScore(), 0);
    EXPECT_FALSE(m.hud->preScorePlayerVisible[0]);
    // The same side starts the next round, whose first dart sits in slot 0.
    EXPECT_TRUE(m.flow->IsPlayerTurn());
    m.Run(0.1);
    ASSERT_NE(m.flow->GetDarts(0), nullptr);
    EXPECT_TRUE(m.flow->GetDarts(0)->IsPlayerDart());
}

TEST(BlackJackFlow, TimeUpBustsThePlayer) {
    MatchSettings s = BlackJack();
    s.limitTime = 4;
    MatchFixture m(s);
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("timeup").empty(); }, 20));
    double t0 = m.Now();
    EXPECT_EQ(m.flow->PlayerSumScore(), 0);
    EXPECT_EQ(m.hud->playerHyphen, 3);
    EXPECT_TRUE(m.hud->IsTimeUpBust());
    m.Run(MatchFixture::DT);
    EXPECT_TRUE(m.flow->IsDisqualificationPlayer());
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("turn").empty(); }, 10));
    EXPECT_NEAR(m.Now() - t0, 3.0 + 0.5, 0.1);
    EXPECT_EQ(m.Of("timeup").size(), 1u);
    EXPECT_TRUE(m.hud->IsGaugeUpdateBlackJack());
    EXPECT_FALSE(m.hud->IsTimeUpBust());
}

TEST(BlackJackFlow, EighthRoundEndDecidesOnGamePoints) {
    struct Case {
        int player, enemy;  // game points before the last round, which the player wins 2:0
        const char* result;
        const char* to;
    } cases[] = {
        {11, 11, "\"Win\"", "\"ResultWin\""},
        {10, 12, "\"Draw\"", "\"ResultLose\""},
        {9, 13, "\"Lose\"", "\"ResultLose\""},
    };
    for (const Case& c : cases) {
        MatchFixture m(BlackJack());
        m.Run(0.1);
        m.flow->SetRoundCount(7);
        m.flow->SetPlayerGamePoint(c.player);
        m.flow->SetEnemyGamePoint(c.enemy);
        for (const char* t : {"Score10", "Score09", "Score08", "Score07", "Score01", "Score02"}) {
            Turn(m, t);
        }
        ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 20)) << c.result;
        EXPECT_EQ(m.flow->RoundCount(), 8);
        EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), c.result);
        EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), c.to);
        // A Black Jack win hands over 1 + 2 + 3 s after the last round's window.
        double end = m.TimeOf("round");
        EXPECT_NEAR(m.TimeOf("handover") - end,
                    std::string(c.result) == "\"Draw\"" ? 1 + 2.5 + 2 + 3 : 1 + 2 + 3, 0.05);
        EXPECT_EQ(m.pm->roundNum, 8);  // no ninth round banner
    }
}

TEST(BlackJackFlow, OpponentStarterOpensEachRound) {
    MatchFixture m(BlackJack("BlackJack21", false));
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("throw").empty(); }, 20));
    // The opponent's opening turn counts down 10 s from the loop's start.
    double loop = m.TimeOf("sequence", "\"UpdateTime\"");
    EXPECT_NEAR(m.Now() - loop, 10, 0.1);
    EXPECT_GT(m.TimeOf("effect", "StartRoundAnimation"), 0);
    m.Run(0.2);
    m.Land(m.Flying(), "Score03");
    ASSERT_TRUE(m.RunUntil([&] { return m.flow->IsPlayerTurn(); }, 10));
    Turn(m, "Score04");
    EXPECT_EQ(m.flow->PlayerSumScore(), 4);
    EXPECT_EQ(m.flow->EnemySumScore(), 3);
}

TEST(BlackJackFlow, WholeMatchFromFadeInToHandOver) {
    MatchFixture m(BlackJack());
    // Every round: the player makes 20 and the opponent busts on its second dart.
    const char* tags[] = {"Score10", "Score11", "Score09", "Wall", "Score01", ""};
    for (int round = 0; round < 8; ++round) {
        for (const char* t : tags) Turn(m, t);
        ASSERT_EQ(int(m.Of("round").size()), round + 1);
    }
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 20));
    EXPECT_EQ(m.flow->PlayerGamePoint(), 24);
    EXPECT_EQ(m.flow->EnemyGamePoint(), 0);
    EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), "\"Win\"");
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"ResultWin\"");
    EXPECT_EQ(m.Of("result").size(), 1u);
    // Each round: five darts thrown (the opponent's last turn is skipped), six changes.
    EXPECT_EQ(m.Of("throw").size(), 8u * 5u);
    EXPECT_EQ(m.Of("turn").size(), 8u * 6u);
    EXPECT_EQ(m.pm->roundNum, 8);
}
