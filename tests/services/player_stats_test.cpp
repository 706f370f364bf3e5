// The figures against tables worked out by hand.
#include "services/player_stats.h"

#include <gtest/gtest.h>

using namespace darts;

namespace {

using Dart = ScoreStore::StatDart;

// A zero-one match from its turns: each turn's darts as scores, left counted down from start;
// a dart that would leave less than 0 busts the turn.
MatchRecord ZeroOne(const std::string& opponent, const std::string& result, int start,
                    const std::vector<std::vector<int>>& turns) {
    MatchRecord r;
    r.match.rules = "ZeroOne", r.match.opponent = opponent, r.match.result = result;
    r.match.start = start;
    int left = start;
    for (size_t t = 0; t < turns.size(); ++t) {
        int turnStart = left;
        for (size_t i = 0; i < turns[t].size(); ++i) {
            Dart d;
            d.round = int(t), d.dart = int(i), d.score = turns[t][i], d.before = left;
            d.bust = d.score > left;
            left = d.bust ? turnStart : left - d.score;
            r.darts.push_back(d);
            if (d.bust || left == 0) break;
        }
    }
    return r;
}

MatchRecord BlackJack(const std::string& opponent, const std::string& result, int points,
                      const std::vector<bool>& busts) {
    MatchRecord r;
    r.match.rules = "BlackJack", r.match.opponent = opponent, r.match.result = result;
    r.match.playerTotal = points;
    for (size_t i = 0; i < busts.size(); ++i) {
        Dart d;
        d.round = int(i), d.score = 7, d.bust = busts[i];
        r.darts.push_back(d);
    }
    return r;
}

}  // namespace

TEST(PlayerStats, ZeroOneFiguresMatchTheHandTables) {
    struct Case {
        const char* name;
        std::vector<MatchRecord> matches;
        double average, firstNine, checkoutPercent;
        int attempts, checkouts, tons, tons140, tons180, bestFinish;
    } cases[] = {
        // 180, 180, then T20 T19 D12: 501 in nine darts.
        {"nine darter",
         {ZeroOne("Charlie", "Win", 501, {{60, 60, 60}, {60, 60, 60}, {60, 57, 24}})},
         167.0,
         167.0,
         100.0,
         1,
         1,
         0,
         1,
         2,
         141},
        // 60, then 20, 20 and a bust on 1 left: the bust turn is three darts of 0.
        {"bust turn",
         {ZeroOne("Charlie", "Lose", 101, {{20, 20, 20}, {20, 20, 20}})},
         30.0,
         30.0,
         0.0,
         2,
         0,
         0,
         0,
         0,
         0},
        // A bust on the turn's first dart still uses the whole turn.
        {"early bust", {ZeroOne("Bob", "Lose", 10, {{20}})}, 0.0, 0.0, 0.0, 1, 0, 0, 0, 0, 0},
        // 100, 139 and 140 turns; 42 left (treble 14) is a chance too, and the finish of 22
        // takes a second dart after a miss.
        {"ton boundaries",
         {ZeroOne("Bob", "Win", 401, {{60, 20, 20}, {60, 60, 19}, {60, 60, 20}, {0, 22}})},
         3.0 * 401 / 11,
         3.0 * 379 / 9,
         100.0 / 3,
         3,
         1,
         2,
         1,
         0,
         22},
        // Two matches: the averages pool the darts, the first nine takes each match's three.
        {"two matches",
         {ZeroOne("Bob", "Win", 301, {{60, 60, 60}, {60, 60, 1}}),
          ZeroOne("Bob", "Lose", 301, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}})},
         3.0 * (301 + 12) / 18,
         3.0 * (301 + 9) / 15,
         100.0,
         1,
         1,
         1,
         0,
         1,
         121},
        {"empty", {}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroOneFigures z = PlayerStats::Compute(c.matches).zeroOne;
        EXPECT_NEAR(z.average, c.average, 1e-9);
        EXPECT_NEAR(z.firstNine, c.firstNine, 1e-9);
        EXPECT_EQ(z.checkoutAttempts, c.attempts);
        EXPECT_EQ(z.checkouts, c.checkouts);
        EXPECT_NEAR(z.checkoutPercent, c.checkoutPercent, 1e-9);
        EXPECT_EQ(z.tons, c.tons);
        EXPECT_EQ(z.tons140, c.tons140);
        EXPECT_EQ(z.tons180, c.tons180);
        EXPECT_EQ(z.bestFinish, c.bestFinish);
    }
}

TEST(PlayerStats, TonBandsAndOneDartFinishes) {
    int bands[][2] = {{99, 0}, {100, 100}, {139, 100}, {140, 140}, {179, 140}, {180, 180}, {0, 0}};
    for (auto& b : bands) EXPECT_EQ(PlayerStats::TonBand(b[0]), b[1]) << b[0];
    for (int left : {1, 20, 21, 22, 40, 42, 50, 57, 60})
        EXPECT_TRUE(PlayerStats::OneDartFinish(left)) << left;
    for (int left : {0, 23, 41, 43, 59, 61, 100, -2})
        EXPECT_FALSE(PlayerStats::OneDartFinish(left)) << left;
}

TEST(PlayerStats, BlackJackFiguresAndTheRecordAgainstEachOpponent) {
    std::vector<MatchRecord> m = {
        BlackJack("Charlie", "Win", 3, {false, true}),
        BlackJack("Bob", "Lose", 1, {false, false}),
        ZeroOne("Charlie", "Retired", 301, {{20}}),
        BlackJack("Charlie", "Draw", 2, {false, false, false, true}),
    };
    PlayerFigures f = PlayerStats::Compute(m);
    EXPECT_EQ(f.blackJack.matches, 3);
    EXPECT_NEAR(f.blackJack.winRate, 100.0 / 3, 1e-9);
    EXPECT_NEAR(f.blackJack.bustRate, 25.0, 1e-9);
    EXPECT_NEAR(f.blackJack.averagePoints, 2.0, 1e-9);
    ASSERT_EQ(f.opponents.size(), 2u);
    EXPECT_EQ(f.opponents[0].opponent, "Charlie");
    EXPECT_EQ(f.opponents[0].played, 3);
    EXPECT_EQ(f.opponents[0].won, 1);
    EXPECT_EQ(f.opponents[0].drawn, 1);
    EXPECT_EQ(f.opponents[0].retired, 1);
    EXPECT_EQ(f.opponents[1].lost, 1);
    // A retired zero-one match of one dart still has its average.
    ASSERT_EQ(f.averageByMatch.size(), 1u);
    EXPECT_NEAR(f.averageByMatch[0], 60.0, 1e-9);
}
