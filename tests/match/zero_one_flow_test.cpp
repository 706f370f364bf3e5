// Zero-one turns: booking through the dart's landing, announcements, the turn change and its
// waits, the opponent's throws, the time-up dart and the end of the match.
#include "match_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Plays turns by throwing and landing darts through the fixture, then checks totals, counters and
// the recorded events. A dart's landing books its score at once, while turn changes and the end of
// the match run as timed sequences that need frames. The third throw already starts the change, so
// a landing can still alter or cancel what is pending. Effects and sounds of one landing are told
// apart by noting the size of the event list before it and reading from there on. Totals count
// down from 301 unless a test sets them, and a side that reaches exactly 0 wins.
int Count(const MatchFixture& m, const std::string& type, const std::string& text) {
    int n = 0;
    for (const auto& e : m.Of(type)) n += e.line.find(text) != std::string::npos;
    return n;
}

// Lands the player's darts of one turn on the given tags (stops early once the turn ends).
void PlayerTurn(MatchFixture& m, const std::vector<std::string>& tags) {
    // PlayerThrow runs frames until a dart can be thrown, so the waits between darts are included
    // and callers need not add their own. The 0.1 s before the landing gives the dart some frames
    // in flight. An empty list does nothing.
    for (const std::string& tag : tags) {
        Darts* d = m.PlayerThrow();
        m.Run(0.1);
        m.Land(d, tag);
    }
}

}  // namespace

// A score above what remains is a bust and restores the total: 20 left and a treble 20 is 60, so
// 20 stays. One that hits 0 exactly is accepted from a single, with no double needed. A wall miss
// leaves the total as it is without being a bust.
TEST(ZeroOneFlow, LandingBooksTheFirstPlayerDart) {
    struct Case {
        int remaining;
        const char* tag;
        int after;
        bool bust;
        const char* effect;
        const char* sound;
        int underline;  // -1: none
    } cases[] = {
        {20, "Score20", 0, false, "StartCenterScoreAnimation", "Hit", -1},
        {20, "TripleScore20", 20, true, "StartBustAnimation", "Miss", -1},
        {40, "Score50", 40, true, "StartBustAnimation", "Miss", -1},
        {40, "DoubleScore20", 0, false, "StartDoubleAnimation", "Hit", 40},
        {1, "Score01", 0, false, "StartCenterScoreAnimation", "Hit", -1},
        {60, "Wall", 60, false, "StartMissAnimation", "Miss", -1},
        {60, "Score50", 10, false, "StartBullAnimation", "Hit", 50},
    };
    for (const Case& c : cases) {
        MatchFixture m;
        m.Run(0.1);
        m.flow->SetPlayerSumScore(c.remaining);
        // A bust copies the turn's start back into the total. Without this line it would restore
        // 301 and not the row's number.
        m.flow->SetRoundStartSumScorePlayer(c.remaining);
        Darts* d = m.PlayerThrow();
        // Taken after the throw, so the events gathered below come from the landing alone.
        size_t mark = m.events.size();
        m.Land(d, c.tag);
        EXPECT_EQ(m.flow->PlayerSumScore(), c.after) << c.tag;
        EXPECT_EQ(d->IsBust(), c.bust) << c.tag;
        // A bust raises the count to 3, which ends the turn as if all the darts had been thrown.
        EXPECT_EQ(m.flow->DartsShotCount(), c.bust ? 3 : 1) << c.tag;
        std::string effects, sounds;
        for (size_t i = mark; i < m.events.size(); ++i) {
            if (m.events[i].type == "effect") effects += m.events[i].line;
            if (m.events[i].type == "sound") sounds += Field(m.events[i].line, "name");
        }
        EXPECT_NE(effects.find(c.effect), std::string::npos) << c.tag << effects;
        // The names are joined with their quotes, so equality also proves that exactly one sound
        // was played.
        EXPECT_EQ(sounds, std::string("\"") + c.sound + "\"") << c.tag;
        bool under = effects.find("StartUnderScoreAnimation") != std::string::npos;
        EXPECT_EQ(under, c.underline >= 0) << c.tag;
        if (c.underline >= 0) {
            EXPECT_NE(effects.find("\"value\":" + std::to_string(c.underline)), std::string::npos);
        }
        auto dart = m.Of("dart");
        ASSERT_EQ(dart.size(), 1u);
        EXPECT_EQ(Field(dart[0].line, "before"), std::to_string(c.remaining));
        EXPECT_EQ(Field(dart[0].line, "after"), std::to_string(c.after));
        EXPECT_EQ(Field(dart[0].line, "rules"), "\"ZeroOne\"");
        // A second contact of the same dart scores nothing more.
        m.Land(d, "Score20");
        EXPECT_EQ(m.flow->PlayerSumScore(), c.after) << c.tag;
        EXPECT_EQ(m.Of("dart").size(), 1u);
    }
}

TEST(ZeroOneFlow, BustOnTheSecondDartRestoresTheTurnsStart) {
    MatchFixture m;
    m.Run(0.1);
    m.flow->SetPlayerSumScore(70);
    m.flow->SetRoundStartSumScorePlayer(70);
    PlayerTurn(m, {"Score20", "TripleScore19"});  // 50 left, then 57 busts
    // The bust also takes back the first dart's 20: the total returns to 70, the turn's start, not
    // to the 50 left before the second dart.
    EXPECT_EQ(m.flow->PlayerSumScore(), 70);
    EXPECT_EQ(m.flow->DartsShotCount(), 3);
    // The turn ends at once: the change runs without a third throw.
    EXPECT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    EXPECT_EQ(m.Of("throw").size(), 2u);
}

// The turn's sum picks the announcement, with two special cases before the ranges: 180 has its
// own, and three bulls are a hat trick although they make 150. Otherwise 60 + 60 + 1 = 121 is a
// low ton and 60 + 60 + 51 = 171 a high ton, each underlined with its sum. 5 + 1 + 1 = 7 gets the
// plain score effect and no award.
TEST(ZeroOneFlow, AnnouncementsOfTheThirdDart) {
    struct Case {
        std::vector<std::string> tags;
        const char* effect;
        bool award;
        int underline;
    } cases[] = {
        {{"TripleScore20", "TripleScore20", "TripleScore20"}, "StartTon80Animation", true, -1},
        {{"Score50", "Score50", "Score50"}, "StartHatTrickAnimation", true, -1},
        {{"TripleScore20", "TripleScore20", "Score01"}, "StartLowTonAnimation", true, 121},
        {{"TripleScore20", "TripleScore20", "TripleScore17"}, "StartHighTonAnimation", true, 171},
        {{"Score05", "Score01", "Score01"}, "StartCenterScoreAnimation", false, -1},
    };
    for (const Case& c : cases) {
        MatchFixture m;
        m.Run(0.1);
        // The first two darts land before the mark, so their own treble or bull effects stay out
        // of the check.
        PlayerTurn(m, {c.tags[0], c.tags[1]});
        size_t mark = m.events.size();
        PlayerTurn(m, {c.tags[2]});
        std::string effects, sounds;
        for (size_t i = mark; i < m.events.size(); ++i) {
            if (m.events[i].type == "effect") effects += m.events[i].line;
            if (m.events[i].type == "sound") sounds += m.events[i].line;
        }
        EXPECT_NE(effects.find(c.effect), std::string::npos) << c.effect << effects;
        EXPECT_EQ(sounds.find("\"Award\"") != std::string::npos, c.award) << c.effect;
        bool under = effects.find("StartUnderScoreAnimation") != std::string::npos;
        EXPECT_EQ(under, c.underline >= 0) << c.effect;
        if (c.underline >= 0) {
            EXPECT_NE(effects.find("\"value\":" + std::to_string(c.underline)), std::string::npos);
        }
    }
}

TEST(ZeroOneFlow, TonOnlyOnTheThirdDart) {
    MatchFixture m;
    m.Run(0.1);
    PlayerTurn(m, {"TripleScore20"});
    size_t mark = m.events.size();
    PlayerTurn(m, {"TripleScore20"});  // 120 after two darts: the treble's own effect
    std::string effects;
    for (size_t i = mark; i < m.events.size(); ++i) {
        if (m.events[i].type == "effect") effects += m.events[i].line;
    }
    EXPECT_NE(effects.find("StartTripleAnimation"), std::string::npos);
    // The three ton effects share this piece of their names, so one search rules out all of them.
    EXPECT_EQ(effects.find("Ton"), std::string::npos);
}

TEST(ZeroOneFlow, TurnChangeTimingAndCounters) {
    MatchSettings s;
    s.enemyTargets = {"miss1", "miss1", "miss1", "miss1", "miss1", "miss1"};
    MatchFixture m(s);
    PlayerTurn(m, {"Wall", "Wall"});
    Darts* third = m.PlayerThrow();
    // One frame lets the loop notice the third throw; the change's 3.5 s are measured from there.
    m.Run(MatchFixture::DT);
    double t0 = m.Now();
    // The third throw starts the change before the dart lands; a miss still counts.
    EXPECT_FALSE(m.flow->IsPlayerChangeReady());
    EXPECT_FALSE(third->IsFirstHit());
    m.Run(0.1);
    m.Land(third, "Wall");
    EXPECT_EQ(m.flow->PlayerSumScore(), 301);
    ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    // The wait runs from the throw, not from the landing 0.1 s later.
    EXPECT_NEAR(m.Now() - t0, 3.5, 0.05);
    EXPECT_NEAR(m.TimeOf("effect", "StartEnemyTurnAnimation") - t0, 3.5, 0.05);
    auto turns = m.Of("turn");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(Field(turns[0].line, "player"), "false");
    EXPECT_EQ(Field(turns[0].line, "turnCount"), "1");
    // The round stays at 0 because it counts up once both sides have had their turn; until then
    // the turn count is 1.
    EXPECT_EQ(Field(turns[0].line, "round"), "0");
    EXPECT_EQ(m.flow->DartsShotCount(), 0);
    EXPECT_FALSE(m.flow->IsPlayerAddScore());

    // The opponent: countdown 6 s, dart shown at 3.0, throws 7.5 s apart.
    double flip = m.Now();
    // Three throws are the player's, so the fourth is the opponent's first.
    ASSERT_TRUE(m.RunUntil([&] { return m.Of("throw").size() == 4; }, 10));
    EXPECT_NEAR(m.Now() - flip, 6.0, 0.1);
    // No landing is handed over in between, so the opponent's next throw goes by the clock: 6.0 +
    // 7.5 = 13.5 s after the flip.
    ASSERT_TRUE(m.RunUntil([&] { return m.Of("throw").size() == 5; }, 10));
    EXPECT_NEAR(m.Now() - flip, 13.5, 0.1);
}

TEST(ZeroOneFlow, OpponentTurnPlaysThreeDartsAndHandsBack) {
    MatchSettings s;
    s.enemyTargets = {"20_in", "20_in", "20_in", "20_in"};
    MatchFixture m(s);
    PlayerTurn(m, {"Score20", "Score20", "Score20"});
    EXPECT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    // LandNext lands a dart in the frame its throw is seen, so for the third one the throw and the
    // landing share a time and the 3.5 s below hold from either.
    for (int i = 0; i < 3; ++i) m.LandNext("Score20", 12);
    EXPECT_EQ(m.flow->EnemySumScore(), 241);
    double third = m.Now();
    ASSERT_TRUE(m.RunUntil([&] { return m.flow->IsPlayerTurn(); }, 10));
    EXPECT_NEAR(m.Now() - third, 3.5, 0.1);
    EXPECT_EQ(m.flow->RoundCount(), 1);
    // Once both sides have played, the turn count wraps to 0 and the round goes up by one. Both
    // turn starts move to the new totals: 301 - 60 = 241 on each side.
    EXPECT_EQ(m.flow->TurnCount(), 0);
    EXPECT_EQ(m.flow->RoundStartSumScoreEnemy(), 241);
    EXPECT_EQ(m.flow->RoundStartSumScorePlayer(), 241);
    EXPECT_EQ(m.Of("throw").size(), 6u);  // no fourth opponent dart
    // A new round opens with the round banner showing round 2.
    EXPECT_TRUE(m.RunUntil([&] { return m.pm->roundNum == 2; }, 1));
}

TEST(ZeroOneFlow, TimeUpOnTheSecondDartThrowsAMiss) {
    MatchSettings s;
    s.limitTime = 5;
    MatchFixture m(s);
    PlayerTurn(m, {"Score20"});
    // Wait for the second dart to be placed and its gauge to run out.
    ASSERT_TRUE(m.RunUntil([&] { return m.Of("throw").size() == 2; }, 20));
    auto throws = m.Of("throw");
    EXPECT_EQ(Field(throws[1].line, "forced"), "true");
    Darts* forced = m.Flying();
    ASSERT_NE(forced, nullptr);
    EXPECT_FALSE(forced->IsVisible());
    EXPECT_FALSE(m.flow->IsUpdateCamera());
    EXPECT_NE(m.Of("sound").back().line.find("\"Miss\""), std::string::npos);
    // A forced dart scores 0 whatever it touches: the treble 20 leaves the total at 301 - 20 =
    // 281.
    m.Land(forced, "TripleScore20");
    EXPECT_EQ(forced->GetScore(), 0);
    EXPECT_EQ(m.flow->PlayerSumScore(), 281);
    // The landing clears the time-up state and lets the gauge run again, which the third dart
    // depends on.
    EXPECT_FALSE(m.hud->IsZeroOneTimeUpMiss());
    EXPECT_TRUE(m.hud->IsGaugeUpdateZeroOne());
    EXPECT_EQ(m.pm->lastEffect, "StartMissAnimation");
    // The turn goes on with the third dart.
    Darts* third = m.PlayerThrow();
    EXPECT_EQ(m.flow->IndexOfDarts(third), 2);
}

// Two rounds of 10 + 5 + 5 bring 100 down to 60, and a treble 20 in the third finishes. The
// opponent misses throughout, so its total plays no part.
TEST(ZeroOneFlow, FinishInRoundThreeEndsTheMatchWithItsWaits) {
    MatchSettings s;
    s.initializeCount = 100;
    s.enemyTargets = std::vector<std::string>(12, "miss1");
    MatchFixture m(s);
    for (int round = 0; round < 2; ++round) {
        PlayerTurn(m, {"Score10", "Score05", "Score05"});
        ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
        for (int i = 0; i < 3; ++i) m.LandNext("Wall", 12);
        ASSERT_TRUE(m.RunUntil([&] { return m.flow->IsPlayerTurn(); }, 5));
    }
    // The round count starts at 0, so 2 means the third round is being played.
    EXPECT_EQ(m.flow->RoundCount(), 2);
    PlayerTurn(m, {"TripleScore20"});
    double t0 = m.Now();  // the last dart lands before this frame's loop step
    PlayerTurn(m, {});
    ASSERT_EQ(m.flow->PlayerSumScore(), 0);
    // The time is read from the landing's own event, so frames run since then do not shift the
    // waits.
    t0 = m.TimeOf("dart", "\"after\":0");
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 15));
    // The waits add up from the landing: 1 + 2.7 = 3.7 s to the result and its sound, 2 s more to
    // the message at 5.7, 2 more to the play count at 7.7 and 3 more to the handover at 10.7.
    EXPECT_NEAR(m.TimeOf("result") - t0, 1 + 2.7, 0.05);
    EXPECT_NEAR(m.TimeOf("sound", "DartsGameClear") - t0, 3.7, 0.05);
    EXPECT_NEAR(m.TimeOf("effect", "StartResultCharaMessageWindowAnimation") - t0, 5.7, 0.05);
    EXPECT_NEAR(m.TimeOf("frame", "playCount") - t0, 7.7, 0.05);
    EXPECT_NEAR(m.TimeOf("handover") - t0, 10.7, 0.05);
    auto result = m.Of("result");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(Field(result[0].line, "battleResult"), "\"Win\"");
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"ResultWin\"");
    EXPECT_EQ(Field(m.Of("handover")[0].line, "score"), "0");
    // The opponent's closing message carries its result, Lose.
    EXPECT_EQ(m.pm->resultMessageResult, int(StageFlowBase::BattleResult::Lose));
    // Two full rounds make four changes; the finishing turn adds none.
    EXPECT_EQ(Count(m, "turn", ""), 4);
}

TEST(ZeroOneFlow, FinishOnTheThirdDartCancelsThePendingChange) {
    MatchSettings s;
    s.initializeCount = 60;
    MatchFixture m(s);
    PlayerTurn(m, {"Score20", "Score20"});
    Darts* third = m.PlayerThrow();  // the change starts with this throw
    // The landing falls 0.5 s into the change, well before the 3.5 s at which the turn would flip.
    m.Run(0.5);
    m.Land(third, "Score20");
    // Long enough for both the cancelled change and the full ending, so a stray flip or a second
    // ending would show up in the counts.
    m.Run(15);
    EXPECT_EQ(m.Of("turn").size(), 0u);
    EXPECT_EQ(m.Of("result").size(), 1u);
    // Both the landing and the third throw could lead to the ending, so it is checked that its
    // wait starts a single time.
    EXPECT_EQ(Count(m, "sequence", "\"WaitStageClear\",\"what\":\"start\""), 1);
    EXPECT_EQ(m.Of("handover").size(), 1u);
}

// With no total at 0 after the last round, the lower one wins: 11 against 12 is a win, 40 against
// 12 a loss and equal totals a draw, each with its own sound.
TEST(ZeroOneFlow, RoundEightEndsTheMatchOnTotals) {
    struct Case {
        int player, enemy;
        const char* result;
        const char* sound;
    } cases[] = {
        {40, 12, "\"Lose\"", "DartsGameOver"},
        {12, 12, "\"Draw\"", "GameOver"},
        {11, 12, "\"Win\"", "DartsGameClear"},
    };
    for (const Case& c : cases) {
        MatchSettings s;
        s.enemyTargets = std::vector<std::string>(6, "miss1");
        MatchFixture m(s);
        m.Run(0.1);
        // 7 completed rounds put the match in its eighth. The player's turn leaves the count
        // alone, and the opponent's turn brings it to 8 and ends the match.
        m.flow->SetRoundCount(7);
        m.flow->SetPlayerSumScore(c.player);
        m.flow->SetEnemySumScore(c.enemy);
        m.flow->SetRoundStartSumScorePlayer(c.player);
        m.flow->SetRoundStartSumScoreEnemy(c.enemy);
        PlayerTurn(m, {"Wall", "Wall", "Wall"});
        ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
        for (int i = 0; i < 3; ++i) m.LandNext("Wall", 12);
        double t0 = m.Now();
        ASSERT_TRUE(m.RunUntil([&] { return !m.Of("result").empty(); }, 10));
        EXPECT_EQ(m.flow->RoundCount(), 8);
        // 3.5 s for the turn change plus 1 s gives 4.5 s from the last landing.
        EXPECT_NEAR(m.Now() - t0, 3.5 + 1, 0.1) << "no 2.7 s wait without a 0 total";
        EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), c.result);
        EXPECT_GT(m.TimeOf("sound", c.sound), 0) << c.sound;
        // The handover comes several seconds after the result; this leaves room for it and for a
        // second one, which would fail the count.
        m.Run(12);
        EXPECT_EQ(m.Of("handover").size(), 1u);
        EXPECT_TRUE(m.flow->GetDarts(0) == nullptr);  // no dart after the last turn
    }
}

TEST(ZeroOneFlow, OpponentStarterOpensEachRoundWithTenSeconds) {
    MatchSettings s;
    s.starterPlayer = false;
    s.enemyTargets = std::vector<std::string>(6, "1_in");
    MatchFixture m(s);
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("throw").empty(); }, 20));
    // The first event of the loop is its start, the moment from which the opening wait is
    // measured.
    double loop = m.TimeOf("sequence", "\"UpdateTime\"");
    // Opening a round takes the opponent 10 s, against 6 s when its turn follows the player's, as
    // the round banner is shown first.
    EXPECT_NEAR(m.Now() - loop, 10, 0.1);
    EXPECT_NEAR(m.TimeOf("effect", "StartRoundAnimation") - loop, 0, 0.05);
    m.Run(0.2);
    m.Land(m.Flying(), "Score01");
    for (int i = 0; i < 2; ++i) m.LandNext("Score01", 12);
    EXPECT_EQ(m.flow->EnemySumScore(), 298);
    // The time of the opponent's last landing, at 301 - 3 = 298, is the lower bound for the
    // player's banner.
    double third = m.TimeOf("dart", "\"after\":298");
    ASSERT_TRUE(m.RunUntil([&] { return m.flow->IsPlayerTurn(); }, 10));
    // The player's turn gets its banner from the change, not a round banner.
    EXPECT_GT(m.TimeOf("effect", "StartPlayerTurnAnimation"), third);
    // Counted after the turn has passed to the player, so the expected 1 is the banner that opened
    // the match, and the change within the round added none.
    int roundBanners = 0;
    for (const auto& e : m.Of("effect")) {
        roundBanners += e.line.find("StartRoundAnimation") != std::string::npos;
    }
    PlayerTurn(m, {"Score05"});
    EXPECT_EQ(roundBanners, 1);
    EXPECT_EQ(m.flow->PlayerSumScore(), 296);
}

TEST(ZeroOneFlow, TutorialLandingsAlwaysHitAndNeverAward) {
    MatchSettings s;
    s.scene = "tutorial";
    s.rules = StageFlowBase::Rules::Tutorial;
    MatchFixture m(s);
    m.Run(0.1);
    // Two bulls and a miss make up the three darts; the bulls would count towards a hat trick
    // under zero-one rules, while here the bull count stays at 0.
    for (const char* tag : {"Score50", "Score50", "Wall"}) {
        // Takes the dart in play directly, so it has to be there already: after the first dart,
        // the wait at the end of the loop body ensures that.
        Darts* d = m.flow->CurrentDarts();
        ASSERT_NE(d, nullptr);
        d->Shot(Vec3(0, 0, 0));
        // Marked after the throw, so the sound compared below is the landing's own.
        size_t mark = m.events.size();
        m.Land(d, tag);
        std::string effects, sounds;
        for (size_t i = mark; i < m.events.size(); ++i) {
            if (m.events[i].type == "effect") effects += m.events[i].line;
            if (m.events[i].type == "sound") sounds += Field(m.events[i].line, "name");
        }
        EXPECT_EQ(sounds, "\"Hit\"") << tag;  // a miss too
        EXPECT_EQ(m.flow->BullCount(), 0);
        EXPECT_EQ(effects.find("HatTrick"), std::string::npos);
        EXPECT_EQ(Field(m.Of("dart").back().line, "rules"), "\"Tutorial\"");
        // The tutorial's next dart comes once this one has landed.
        ASSERT_TRUE(m.RunUntil(
            [&] { return m.flow->CurrentDarts() && !m.flow->CurrentDarts()->IsShot(); }, 1));
    }
    // The total is 0 even though the fixture passes 301 as the starting count, and the two bulls
    // do not change it.
    EXPECT_EQ(m.flow->PlayerSumScore(), 0);  // nothing is booked
}
