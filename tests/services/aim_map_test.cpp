// The aim map against a direct numerical integration over the game's own board, and the
// spread fit with its prior.
#include "services/aim_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/stats_link.h"
#include "scenes/art/dartboard.h"
#include "scenes/stats_board.h"

using namespace darts;

namespace {

Spread Round(double sigma) {
    Spread s;
    s.sxx = s.syy = sigma * sigma;
    return s;
}

}  // namespace

TEST(AimMap, MatchesDirectIntegrationAndFindsTheKnownBestPoints) {
    const ScoreGrid& grid = GameScoreGrid();
    BoardTagAt tagAt = GameBoardTagAt();
    Spread tilted = Round(25);
    tilted.sxy = 200;
    tilted.meanX = 3.5, tilted.meanY = -6.25;
    struct Case {
        const char* name;
        Spread spread;
        double step;
    } cases[] = {{"tight", Round(2.5), 0.1},
                 {"medium", Round(20), 0.5},
                 {"tilted", tilted, 0.5},
                 {"wide", Round(90), 1.0}};
    for (const Case& c : cases) {
        AimMap m = AimAdvisor::Map(grid, c.spread);
        // The map against the integral at its best point and at a spread of others.
        int pts[][2] = {{m.bestX, m.bestY}, {0, 103}, {-49, -93}, {0, 0}, {60, 130}, {-20, 166}};
        double direct = 0;
        for (auto& p : pts) {
            double d = AimAdvisor::Integrate(tagAt, c.spread, p[0], p[1], c.step);
            if (&p == &pts[0]) direct = d;
            EXPECT_NEAR(m.ExpectedAt(p[0], p[1]), d, 0.35)
                << c.name << " at " << p[0] << "," << p[1];
        }
        // No probed point beats the map's best by more than the tolerance.
        for (auto& p : pts)
            EXPECT_LE(AimAdvisor::Integrate(tagAt, c.spread, p[0], p[1], c.step), direct + 0.35)
                << c.name;
    }
    AimMap tight = AimAdvisor::Map(grid, Round(2.5));
    EXPECT_EQ(tagAt(tight.bestX, tight.bestY), "TripleScore20");
    EXPECT_GT(tight.bestValue, 50);
    AimMap wide = AimAdvisor::Map(grid, Round(90));
    EXPECT_LT(std::hypot(wide.bestX, wide.bestY), 45) << wide.bestX << "," << wide.bestY;
}

TEST(AimMap, FitUsesThePriorForFewDartsAndTheDataForMany) {
    std::vector<ScoreStore::StatDart> darts;
    EXPECT_DOUBLE_EQ(AimAdvisor::Fit(darts).sxx, 5.0 * 5.0);
    // One dart far off: no zero spread, the miss shrunk towards none.
    ScoreStore::StatDart one;
    one.aimX = 0, one.aimY = 103, one.landX = 30, one.landY = 103;
    darts.push_back(one);
    Spread s1 = AimAdvisor::Fit(darts);
    EXPECT_NEAR(s1.meanX, 30.0 / 2, 1e-9);
    EXPECT_NEAR(s1.sxx, 25.0 / 2, 1e-9);
    EXPECT_NEAR(s1.sxy, 0, 1e-9);
    // Many darts of a known spread: x offsets of +-10 and y offsets of +-5 around (2, 0).
    darts.clear();
    for (int i = 0; i < 400; ++i) {
        ScoreStore::StatDart d;
        d.aimX = 0, d.aimY = 0;
        d.landX = 2 + (i % 2 ? 10 : -10);
        d.landY = (i / 2) % 2 ? 5 : -5;
        darts.push_back(d);
    }
    ScoreStore::StatDart noAim;
    noAim.hasAim = false, noAim.landX = 500;
    darts.push_back(noAim);
    Spread s = AimAdvisor::Fit(darts);
    EXPECT_EQ(s.darts, 400);
    EXPECT_NEAR(s.meanX, 2, 0.1);
    EXPECT_NEAR(s.sxx, 100, 1);
    EXPECT_NEAR(s.syy, 25, 1);
    EXPECT_NEAR(s.sxy, 0, 1);
}

TEST(AimMap, AdviceWaitsForEnoughDartsThenNamesThePointInBothLanguages) {
    std::vector<ScoreStore::StatDart> darts(5);
    AimAdvice few = AimAdvisor::Advise(GameScoreGrid(), darts);
    EXPECT_FALSE(few.ready);
    EXPECT_EQ(AimAdvisor::Sentence(few, false),
              "aim advice after 30 darts with an aim point: 25 more to go");
    EXPECT_EQ(AimAdvisor::Sentence(few, true), "狙いのアドバイスまで あと25本（30本中5本）");
    // Sixty darts that land where they were aimed: the prior alone keeps a spread above zero.
    darts.assign(60, ScoreStore::StatDart{});
    AimAdvice a = AimAdvisor::Advise(GameScoreGrid(), darts);
    ASSERT_TRUE(a.ready);
    std::string en = AimAdvisor::Sentence(a, false);
    EXPECT_EQ(en.rfind("aim at ", 0), 0u) << en;
    EXPECT_NE(en.find(" points a dart on average, against "), std::string::npos) << en;
    EXPECT_NE(en.find(AimAdvisor::AreaName(a.bestTag, false)), std::string::npos);
    EXPECT_NE(AimAdvisor::Sentence(a, true).find(AimAdvisor::AreaName(a.bestTag, true)),
              std::string::npos);
    struct Name {
        const char* tag;
        const char* en;
        const char* jp;
    } names[] = {{"TripleScore19", "treble 19", "トリプル19"},
                 {"DoubleScore05", "double 5", "ダブル5"},
                 {"Score20", "single 20", "シングル20"},
                 {"Score50", "the bull", "ブル"},
                 {"Wall", "off the board", "盤の外"}};
    for (const Name& n : names) {
        EXPECT_EQ(AimAdvisor::AreaName(n.tag, false), n.en);
        EXPECT_EQ(AimAdvisor::AreaName(n.tag, true), n.jp);
    }
}

TEST(AimMap, TheMatchBoardScaleIsTheBoardArtScale) {
    EXPECT_FLOAT_EQ(kBoardWorldPerMm, BoardDims{}.Scale());
}
