// The simulator's ladder check: each stage of a rule side must be harder than the one before,
// by more than the noise of the matches measured, at every accuracy.
#include <gtest/gtest.h>

#include "sim/match_runner.h"

namespace darts {
namespace {

using Rules = StageFlowBase::Rules;

SimSummary Cell(const char* scene, Rules rules, double accuracy, int matches, int wins, int draws) {
    SimSummary s;
    s.scene = scene;
    s.rules = rules;
    s.accuracy = accuracy;
    s.matches = matches;
    s.wins = wins;
    s.draws = draws;
    s.losses = matches - wins - draws;
    return s;
}

}  // namespace

TEST(SimOrder, EachStepMustDropByMoreThanTwoStandardErrors) {
    struct Step {
        const char* easier;
        const char* harder;
        double accuracy;
        bool ok;
    };
    const std::vector<SimSummary> cells = {
        Cell("Z1", Rules::ZeroOne, 0.3, 500, 400, 0), Cell("Z1", Rules::ZeroOne, 0.5, 500, 450, 0),
        Cell("Z2", Rules::ZeroOne, 0.3, 500, 200, 0),  // a clear drop
        Cell("Z2", Rules::ZeroOne, 0.5, 500, 440, 0),  // within the noise
        Cell("Z3", Rules::ZeroOne, 0.3, 500, 200, 0),  // no drop at all
        // A draw is half a win: 100 wins and 300 draws score as 250 wins.
        Cell("B1", Rules::BlackJack, 0.3, 500, 100, 300),
        Cell("B2", Rules::BlackJack, 0.3, 500, 240, 0),  // 0.48 after 0.50: noise
        Cell("B3", Rules::BlackJack, 0.3, 500, 150, 0),  // 0.30 after 0.48: a drop
        Cell("B4", Rules::BlackJack, 0.3, 500, 200, 0),  // easier than the one before
    };
    const std::vector<Step> want = {
        {"Z1", "Z2", 0.3, true},  {"Z1", "Z2", 0.5, false}, {"Z2", "Z3", 0.3, false},
        {"B1", "B2", 0.3, false}, {"B2", "B3", 0.3, true},  {"B3", "B4", 0.3, false},
    };
    std::vector<OrderStep> got = CheckOrder(cells);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].easier, want[i].easier) << i;
        EXPECT_EQ(got[i].harder, want[i].harder) << i;
        EXPECT_DOUBLE_EQ(got[i].accuracy, want[i].accuracy) << i;
        EXPECT_EQ(got[i].ok, want[i].ok) << got[i].Line();
    }
    // The error of a score of 0.8 over 500 matches: sqrt(0.8 * 0.2 / 500).
    EXPECT_NEAR(cells[0].ScoreError(), 0.01789, 1e-4);
    EXPECT_NEAR(cells[5].Score(), 0.5, 1e-12);
}

}  // namespace darts
