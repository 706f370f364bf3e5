// The zero-one plan, the throwing pipeline and each opponent's zero-one character event, read
// back through the event stream of a headless match scene.
#include <numeric>
#include <set>

#include "match/match_fixture.h"

namespace darts::test {
namespace {

using EnemyType = StageFlowBase::EnemyType;

// An opponent turn of a zero-one scene with every random extra switched off.
struct ZeroOneTurn {
    // Starts on the opponent's turn, which the character events need. A test that wants none of
    // them hands the turn back to the player.
    ZeroOneTurn() : f(MatchSettings{}) {
        f.enemy->minScore = 40;
        f.enemy->maxScore = 61;
        f.flow->SetIsPlayerTurn(false);
    }
    // Sets the shot index (0 to 2) before asking for a target, since the pipeline is asked about
    // the dart the flow says is being thrown. Returns the chosen target name, such as "32_double"
    // or "miss4".
    std::string Dart(int d) {
        f.flow->SetDartsShotCount(d);
        return f.enemy->GetEnemyScore(d);
    }
    // Collects the "what" field of each event of one type, in stream order. Values are raw field
    // text, so strings keep their quotes: a fired event reads "\"event\"", not "event".
    std::vector<std::string> What(const std::string& type = "character") const {
        std::vector<std::string> out;
        for (const auto& e : f.Of(type)) out.push_back(Field(e.line, "what"));
        return out;
    }
    MatchFixture f;
};

TEST(EnemyZeroOnePlan, DivisionSumsToTheTurnTotalWithThrowableScores) {
    ZeroOneTurn t;
    // A fixed seed makes the 500 divisions the same on each run, so a failure can be repeated.
    t.f.engine.Rng().Seed(5);
    for (int i = 0; i < 500; ++i) {
        t.f.enemy->ScoreShuffle();
        const auto& s = t.f.enemy->score;
        EXPECT_EQ(s[0] + s[1] + s[2], t.f.enemy->oneRoundSumScore);
        for (int v : s) {
            // Each part must be something a single dart can score: not 0, not above 60, and not
            // one of the blanks such as 23, 41 or 59.
            EXPECT_TRUE(v >= 1 && v <= 60 && !EnemyManager::IsBlank(v)) << v;
        }
    }
}

TEST(EnemyZeroOnePlan, FinishPlans) {
    ZeroOneTurn t;
    auto& e = *t.f.enemy;
    e.ZeroOneProbabilityScore100 = e.ZeroOneProbabilityScore40 = e.ZeroOneProbabilityScore20 = 99;
    t.f.engine.Rng().Seed(9);
    for (int rest : {32, 45, 20, 60}) {
        t.f.flow->SetEnemySumScore(rest);
        e.ZeroOneScoreShuffle();
        // The rest is repeated for each dart, not divided. For 32 the plan is 32, 32, 32, which
        // sums to 96, so it can't be mistaken for a split of 32.
        EXPECT_EQ(e.score, (std::array<int, 3>{rest, rest, rest})) << rest;
    }
    // Blank or too big: split over three darts; only a split that ran out of attempts
    // ("Out!!") may hold an unthrowable value.
    auto outs = [&] {
        // Counts over the whole stream so far, so one call's result is the difference between a
        // count taken before it and one taken after it.
        int n = 0;
        for (const auto& l : t.f.Of("log")) n += l.line.find("Out!!") != std::string::npos;
        return n;
    };
    int outCount = 0;
    for (int rest : {23, 95, 41, 59}) {
        for (int i = 0; i < 50; ++i) {
            t.f.flow->SetEnemySumScore(rest);
            int before = outs();
            e.ZeroOneScoreShuffle();
            // The sum must equal the rest even when the split gave up, which is why this check
            // stands before the early continue.
            EXPECT_EQ(e.score[0] + e.score[1] + e.score[2], rest);
            if (outs() > before) {
                ++outCount;
                continue;
            }
            for (int v : e.score) EXPECT_TRUE(v <= 60 && !EnemyManager::IsBlank(v)) << rest;
        }
    }
    // There are 4 * 50 = 200 splits, so fewer than one in ten may run out of attempts.
    EXPECT_LT(outCount, 20);
    // Nothing left, or more than 100: the turn's plain division stands.
    for (int rest : {0, 101}) {
        t.f.flow->SetEnemySumScore(rest);
        e.ZeroOneScoreShuffle();
        EXPECT_EQ(e.score[0] + e.score[1] + e.score[2], e.oneRoundSumScore) << rest;
    }
    // The last plan in the stream belongs to the call with 101 left, so its total can be compared
    // with the value the opponent still holds.
    auto plans = t.f.Of("plan");
    ASSERT_FALSE(plans.empty());
    EXPECT_EQ(Field(plans.back().line, "rules"), "\"ZeroOne\"");
    EXPECT_EQ(Field(plans.back().line, "total"), std::to_string(e.oneRoundSumScore));
}

TEST(EnemyZeroOnePlan, SettingZeroStillFinishesOnceInAHundred) {
    ZeroOneTurn t;
    t.f.engine.Rng().Seed(13);
    t.f.flow->SetEnemySumScore(32);
    int finishes = 0;
    constexpr int N = 20000;
    for (int i = 0; i < N; ++i) {
        t.f.enemy->ZeroOneScoreShuffle();
        // A split of 32 has parts that sum to 32, so three times 32 can only be the finish plan.
        if (t.f.enemy->score == std::array<int, 3>{32, 32, 32}) ++finishes;
    }
    // About 200 finishes are expected in 20000 plans. The margin allows 140 to 260, more than four
    // standard deviations (about 14 each) to either side.
    EXPECT_NEAR(finishes / double(N), 0.01, 0.003);
}

TEST(EnemyPipeline, FinishDartIsThrownAtItsDoubleAndTheStepsAreReported) {
    ZeroOneTurn t;
    t.f.flow->SetIsPlayerTurn(true);  // no character events
    t.f.enemy->score = {32, 32, 32};
    // The name carries the points scored, not the wedge: 32 is thrown at double 16 and is called
    // "32_double".
    EXPECT_EQ(t.Dart(0), "32_double");
    auto targets = t.f.Of("target");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(Field(targets[0].line, "dart"), "0");
    EXPECT_EQ(Field(targets[0].line, "name"), "\"32_double\"");
    // With no miss or replacement in play the score step is the only one. The whole text is
    // compared, so an extra step or a changed field order fails here.
    EXPECT_EQ(Field(targets[0].line, "steps"), "[{\"step\":\"score\",\"name\":\"32_double\"}]");
}

TEST(EnemyPipeline, MissesLandOnOneOfTenPointsAndLaterStepsShowInTheSteps) {
    ZeroOneTurn t;
    t.f.flow->SetIsPlayerTurn(true);
    t.f.enemy->missProbability = 100;
    t.f.enemy->score = {20, 20, 20};
    t.f.engine.Rng().Seed(2);
    std::set<std::string> seen;
    // With ten equally likely points, the chance that a given one stays unseen in 400 darts is 0.9
    // to the power 400, practically zero. The index cycles through 0, 1 and 2 to cover each dart
    // of a turn.
    for (int i = 0; i < 400; ++i) seen.insert(t.Dart(i % 3));
    std::set<std::string> all;
    for (int m = 1; m <= 10; ++m) all.insert("miss" + std::to_string(m));
    // Comparing sets checks both directions: no name outside miss1 to miss10 turns up, and none of
    // the ten is left out.
    EXPECT_EQ(seen, all);
    std::string steps = Field(t.f.Of("target").back().line, "steps");
    // The miss step first gives the bare name "miss". The missPoint step then settles which
    // numbered point the dart goes to.
    EXPECT_NE(steps.find("{\"step\":\"miss\",\"name\":\"miss\"}"), std::string::npos) << steps;
    EXPECT_NE(steps.find("\"step\":\"missPoint\""), std::string::npos) << steps;

    // A certain over-40 replacement always gives a name of 40 or more.
    t.f.enemy->missProbability = 0;
    // The plan still says 20, so a name worth 40 or more can only come from the replacement.
    // Misses are switched off first so they can't hide it.
    t.f.enemy->ProbabilityOver40 = 100;
    EXPECT_TRUE(std::set<std::string>({"40_double", "42_Triple", "45_Triple", "48_Triple", "50",
                                       "51_Triple", "54_Triple", "57_Triple", "60_Triple"})
                    .count(t.Dart(0)));
}

// One event turn of each opponent: both outcomes occur over seeds, and the verdict in the
// stream is the one the darts' chosen names call for.
struct EventCase {
    EnemyType enemy;
    // Round index counted from 0: Bunny's case plays in the very first round.
    int round;
    // Points the opponent and the player still have to score; a lower number is ahead.
    int rest, playerRest;
};

class EnemyZeroOneEvents : public ::testing::TestWithParam<EventCase> {};

// Plays one turn per seed. The expected verdict is worked out from the three returned names, not
// from the opponent's own state, so the stream is checked against what was really aimed at.
TEST_P(EnemyZeroOneEvents, VerdictFollowsTheChosenTargets) {
    const EventCase c = GetParam();
    int succeeded = 0, failed = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        ZeroOneTurn t;
        auto& e = *t.f.enemy;
        e.enemyName = c.enemy;
        // The rounds are set by hand so that the event falls in this turn. randomRound4 begins
        // with c.round + 1 while the two zero-one fields take c.round itself: 3 against 2 for
        // Charlie.
        e.randomRound4 = {c.round + 1, 7, 8, 6};
        e.randomRoundZeroOne3 = e.randomRoundZeroOne4 = c.round;
        t.f.flow->SetRoundCount(c.round);
        t.f.flow->SetEnemySumScore(c.rest);
        t.f.flow->SetPlayerSumScore(c.playerRest);
        // Seeded after the scene is built and set up, so random draws made there don't shift the
        // sequence this turn sees.
        t.f.engine.Rng().Seed(seed);
        e.ScoreShuffle();
        std::array<int, 3> planned = e.score;
        std::vector<std::string> names;
        for (int d = 0; d < 3; ++d) names.push_back(t.Dart(d));
        auto what = t.What();
        ASSERT_EQ(what.size(), 2u) << "an event and its verdict";
        EXPECT_EQ(what[0], "\"event\"");
        // Whether it came off or not, the third dart closes the event: the flag is down and the
        // saved sum is back to 0.
        EXPECT_FALSE(e.isExercise);
        EXPECT_EQ(e.ExerciseScoreSave, 0);

        auto count = [&](const std::string& n) {
            return int(std::count(names.begin(), names.end(), n));
        };
        bool expected = false;
        switch (c.enemy) {
            case EnemyType::Charlie:
                // Only the last dart decides for Charlie. rfind with position 0 tests for a
                // prefix, so the result is 0 just when the name begins with "miss".
                expected = names[2].rfind("miss", 0) != 0;
                break;
            case EnemyType::Bob: {
                int sum = 0;
                // std::stoi reads the leading digits, so "60_Triple" counts as 60. A name like
                // "miss3" would make it throw, so this also relies on Bob's event darts never
                // going to a miss point.
                for (const auto& n : names) sum += n == "50" ? 50 : std::stoi(n);
                expected = sum >= 100;
                break;
            }
            case EnemyType::Sarah:
                expected = true;
                break;
            case EnemyType::Steve:
            case EnemyType::Bartender:
                expected = count("50") == 3;
                break;
            case EnemyType::Bunny:
                expected = count("60_Triple") == 3;
                break;
        }
        EXPECT_EQ(what[1], expected ? "\"succeed\"" : "\"fail\"") << seed;
        (expected ? succeeded : failed)++;
        if (c.enemy == EnemyType::Steve && !expected) {
            // His next turn's first two darts go to a miss point; the third follows the plan.
            t.f.flow->SetRoundCount(c.round + 1);
            // The plan is set by hand and not shuffled, so the third dart has a plain 20 to aim at
            // once the first two have missed.
            e.score = {20, 20, 20};
            EXPECT_EQ(t.Dart(0).rfind("miss", 0), 0u);
            EXPECT_EQ(t.Dart(1).rfind("miss", 0), 0u);
            EXPECT_EQ(t.Dart(2).rfind("miss", 0), std::string::npos);
        }
        (void)planned;
    }
    if (c.enemy == EnemyType::Sarah) {
        EXPECT_EQ(failed, 0);
    } else {
        // A rule that could only go one way would pass the checks inside the loop; over 60 seeds
        // both outcomes have to turn up.
        EXPECT_GT(succeeded, 0);
        EXPECT_GT(failed, 0);
    }
}

// Each row meets its opponent's conditions. Sarah's is right at the limit: 150 against 180 is a
// lead of exactly 30, where 29 is too little in the test below.
INSTANTIATE_TEST_SUITE_P(AllSix, EnemyZeroOneEvents,
                         ::testing::Values(EventCase{EnemyType::Charlie, 2, 250, 250},
                                           EventCase{EnemyType::Bob, 1, 260, 260},
                                           EventCase{EnemyType::Sarah, 3, 150, 180},
                                           EventCase{EnemyType::Steve, 1, 200, 200},
                                           EventCase{EnemyType::Bartender, 2, 200, 200},
                                           EventCase{EnemyType::Bunny, 0, 301, 301}));

TEST(EnemyZeroOneEventChecks, RowsThatDoNotHold) {
    struct Case {
        EnemyType enemy;
        int round, rest, playerRest;
    };
    const Case cases[] = {{EnemyType::Bob, 0, 301, 301},        // never in the first round
                          {EnemyType::Bob, 2, 199, 301},        // below 200
                          {EnemyType::Sarah, 2, 150, 179},      // leads by 29
                          {EnemyType::Steve, 1, 149, 301},      // below 150
                          {EnemyType::Bartender, 4, 301, 301},  // after round index 3
                          {EnemyType::Bunny, 1, 179, 301}};     // below 180
    for (const Case& c : cases) {
        ZeroOneTurn t;
        t.f.enemy->enemyName = c.enemy;
        // The drawn round is made to match, so what keeps the event away is the score, the lead or
        // the round limit noted in the row.
        t.f.enemy->randomRoundZeroOne3 = t.f.enemy->randomRoundZeroOne4 = c.round;
        t.f.flow->SetRoundCount(c.round);
        t.f.flow->SetEnemySumScore(c.rest);
        t.f.flow->SetPlayerSumScore(c.playerRest);
        t.f.enemy->ScoreShuffle();
        // One dart is enough to tell, because an event that does start is already on after the
        // first dart.
        t.Dart(0);
        EXPECT_FALSE(t.f.enemy->isExercise) << int(c.enemy) << " round " << c.round;
        EXPECT_TRUE(t.What().empty());
    }
}

TEST(EnemyZeroOneEventChecks, ABustCarriesTheEventIntoTheNextTurn) {
    ZeroOneTurn t;
    auto& e = *t.f.enemy;
    e.enemyName = EnemyType::Bartender;
    e.randomRoundZeroOne4 = 1;
    t.f.flow->SetRoundCount(1);
    t.f.flow->SetEnemySumScore(200);
    e.ScoreShuffle();
    EXPECT_EQ(t.Dart(0), "50");
    EXPECT_TRUE(e.isExercise);
    EXPECT_EQ(e.ExerciseScoreSave, 50);
    // Bust on the first dart: next turn, the check no longer holds, the event goes on.
    t.f.flow->SetRoundCount(2);
    EXPECT_EQ(t.Dart(0), "50");
    // The saved sum runs on over the bust: 50 from the first turn plus 50 now. Starting a fresh
    // event here would leave it at 50.
    EXPECT_EQ(e.ExerciseScoreSave, 100);
    // Both turns announce the event, and no verdict appears because neither turn got to its third
    // dart.
    EXPECT_EQ(t.What(), (std::vector<std::string>{"\"event\"", "\"event\""}));
}

}  // namespace
}  // namespace darts::test
