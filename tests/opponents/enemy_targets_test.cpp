// Target names, the blank lists, the out-of-range replacement, the settings check and the
// distinct event rounds.
#include <algorithm>
#include <map>
#include <set>

#include "match/match_fixture.h"
#include "opponents/enemy_settings.h"

namespace darts::test {
namespace {

// Checks the path from a planned score to a named aim point: ScoreTargetName turns the number into
// a name, and TargetNameErrorCheck replaces a name the board lacks with "5_in". ShuffleOverScore,
// which can overwrite that name with a high one, is checked against the blank lists it is given.
// The later tests cover what feeds the plan: the score range, the event rounds and the settings
// table. Each test builds its own match, so changed opponent fields do not carry over, and the
// tests that draw at random seed the engine first to stay repeatable.
MatchSettings ZeroOne() {
    return MatchSettings{};
}

// The number in a name is the points scored, not the sector: double 1 is "2_double" and treble 20
// is "60_Triple". The comparison is of whole sequences, so reordering the table fails here as well
// as adding or dropping a name.
TEST(EnemyTargets, TheNinetyOneNamesAreTheBoardsAimPoints) {
    const std::vector<std::string> expected = {
        "1",         "1_in",      "2",         "2_double",  "2_in",      "3",         "3_in",
        "3_Triple",  "4",         "4_double",  "4_in",      "5",         "5_in",      "6",
        "6_double",  "6_in",      "6_Triple",  "7",         "7_in",      "8",         "8_double",
        "8_in",      "9",         "9_in",      "9_Triple",  "10",        "10_double", "10_in",
        "11",        "11_in",     "12",        "12_double", "12_in",     "12_Triple", "13",
        "13_in",     "14",        "14_double", "14_in",     "15",        "15_in",     "15_Triple",
        "16",        "16_double", "16_in",     "17",        "17_in",     "18",        "18_double",
        "18_in",     "18_Triple", "19",        "19_in",     "20",        "20_double", "20_in",
        "21_Triple", "22_double", "24_double", "24_Triple", "26_double", "27_Triple", "28_double",
        "30_double", "30_Triple", "32_double", "33_Triple", "34_double", "36_double", "36_Triple",
        "38_double", "39_Triple", "40_double", "42_Triple", "45_Triple", "48_Triple", "50",
        "51_Triple", "54_Triple", "57_Triple", "60_Triple", "miss1",     "miss2",     "miss3",
        "miss4",     "miss5",     "miss6",     "miss7",     "miss8",     "miss9",     "miss10"};
    const auto& names = EnemyManager::TargetName();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), expected);
}

TEST(EnemyTargets, BlankListHoldsExactlyTheScoresNoDartMakes) {
    // 50 is put in by hand because no single, double or treble up to sector 20 gives it. 25 is not
    // added, so it counts as blank, and so does 0, where the loop below starts.
    std::set<int> makeable = {50};
    for (int n = 1; n <= 20; ++n) makeable.insert({n, 2 * n, 3 * n});
    std::vector<int> blank;
    for (int v = 0; v <= 60; ++v) {
        if (!makeable.count(v)) blank.push_back(v);
    }
    EXPECT_EQ(EnemyManager::BlankList, blank);
    auto above = [&](int lo) {
        std::vector<int> out;
        for (int v : blank)
            if (v > lo) out.push_back(v);
        return out;
    };
    // Written out rather than taken from above(20), because this list stops short of 40. above(20)
    // would go on with 41, 43, 44 and the rest.
    EXPECT_EQ(EnemyManager::BlankList20over, std::vector<int>({23, 25, 29, 31, 35, 37}));
    EXPECT_EQ(EnemyManager::BlankList40over, above(40));
    EXPECT_EQ(EnemyManager::BlankList50over, above(50));
}

// Planned score -> the name the pipeline's first step and the name check leave.
TEST(EnemyTargets, TargetNameOfPlannedScoresAboveTwenty) {
    MatchFixture f(ZeroOne());
    struct Case {
        int v;
        const char* name;
        const char* checked;
    };
    // 24 is both double 12 and treble 8, and the double is expected. 42 would need a double 21, so
    // it becomes treble 14. 25, 41 and 44 come out as bare numbers that are not in the name table,
    // which is why the check turns them into "5_in"; 50 is bare too but is a real name.
    const Case cases[] = {{40, "40_double", "40_double"},
                          {42, "42_Triple", "42_Triple"},
                          {50, "50", "50"},
                          {45, "45_Triple", "45_Triple"},
                          {25, "25", "5_in"},
                          {24, "24_double", "24_double"},
                          {44, "44", "5_in"},
                          {60, "60_Triple", "60_Triple"},
                          {41, "41", "5_in"}};
    for (const Case& c : cases) {
        std::string n = f.enemy->ScoreTargetName(c.v);
        EXPECT_EQ(n, c.name) << c.v;
        // The check takes no argument and works on targetName in place, so the name has to be
        // stored before the call.
        f.enemy->targetName = n;
        f.enemy->TargetNameErrorCheck();
        EXPECT_EQ(f.enemy->targetName, c.checked) << c.v;
    }
}

TEST(EnemyTargets, SmallScoresMostlyGoToTheInnerSingle) {
    MatchFixture f(ZeroOne());
    f.engine.Rng().Seed(7);
    constexpr int N = 20000;
    std::map<std::string, int> seven, twelve;
    for (int i = 0; i < N; ++i) {
        seven[f.enemy->ScoreTargetName(7)]++;
        twelve[f.enemy->ScoreTargetName(12)]++;
    }
    // 7 is odd and not a multiple of 3, so only the two singles are possible. 12 can also be
    // double 6 or treble 4, hence its four names.
    EXPECT_EQ(seven.size(), 2u);
    EXPECT_NEAR(seven["7_in"] / double(N), 0.91, 0.01);
    EXPECT_NEAR(seven["7"] / double(N), 0.09, 0.01);
    // 12: double 3 in 100, else treble 6 in 100 of the rest, else inner 91 in 100 of the rest.
    EXPECT_EQ(twelve.size(), 4u);
    EXPECT_NEAR(twelve["12_double"] / double(N), 0.03, 0.006);
    EXPECT_NEAR(twelve["12_Triple"] / double(N), 0.97 * 0.06, 0.006);
    EXPECT_NEAR(twelve["12_in"] / double(N), 0.97 * 0.94 * 0.91, 0.01);
    EXPECT_NEAR(twelve["12"] / double(N), 0.97 * 0.94 * 0.09, 0.006);
}

// Zero and below have no aim point, so whatever name they get must not survive the check.
TEST(EnemyTargets, ZeroAndNegativePlansFallBackToFiveInner) {
    MatchFixture f(ZeroOne());
    for (int v : {0, -1, -7}) {
        f.enemy->targetName = f.enemy->ScoreTargetName(v);
        f.enemy->TargetNameErrorCheck();
        EXPECT_EQ(f.enemy->targetName, "5_in") << v;
    }
}

TEST(EnemyTargets, ShuffleOverScoreAlwaysAtHundredNeverAtZero) {
    MatchFixture f(ZeroOne());
    f.engine.Rng().Seed(3);
    struct Call {
        int lo, hi;
        const std::vector<int>* list;
        std::set<std::string> names;
    };
    // The upper bound is exclusive: 20 to 39 less the six blanks leaves 14 names, and 61 is needed
    // to let 60 in. Multiples of 3 are expected as trebles here, so 24 is "24_Triple", unlike the
    // double that ScoreTargetName gives.
    const Call calls[] = {{20,
                           40,
                           &EnemyManager::BlankList20over,
                           {"20_double", "21_Triple", "22_double", "24_Triple", "26_double",
                            "27_Triple", "28_double", "30_Triple", "32_double", "33_Triple",
                            "34_double", "36_Triple", "38_double", "39_Triple"}},
                          {40,
                           61,
                           &EnemyManager::BlankList40over,
                           {"40_double", "42_Triple", "45_Triple", "48_Triple", "50", "51_Triple",
                            "54_Triple", "57_Triple", "60_Triple"}},
                          {50,
                           61,
                           &EnemyManager::BlankList50over,
                           {"50", "51_Triple", "54_Triple", "57_Triple", "60_Triple"}}};
    for (const Call& c : calls) {
        std::set<std::string> seen;
        for (int i = 0; i < 3000; ++i) {
            // Reset on each pass so that the 0 percent call is seen to leave the name alone. If
            // the 100 percent call ever did nothing, "keep" would land in the seen set and fail
            // the final comparison.
            f.enemy->targetName = "keep";
            f.enemy->ShuffleOverScore(c.lo, c.hi, 0, *c.list);
            ASSERT_EQ(f.enemy->targetName, "keep");
            f.enemy->ShuffleOverScore(c.lo, c.hi, 100, *c.list);
            seen.insert(f.enemy->targetName);
        }
        EXPECT_EQ(seen, c.names) << c.lo;
    }
}

TEST(EnemySettingsCheck, ValidRangeBecomesExclusiveInvalidZeroOneFallsBack) {
    MatchFixture f(ZeroOne());
    f.enemy->minScore = 10;
    f.enemy->maxScore = 20;
    // Raises the maximum by one, from 20 to 21, so that a draw with an exclusive upper bound can
    // still reach 20. A second call on the same values would raise it again.
    f.enemy->SettingsCheck();
    EXPECT_EQ(f.enemy->minScore, 10);
    EXPECT_EQ(f.enemy->maxScore, 21);
    // Turn totals then cover 10 to 20, both ends.
    f.engine.Rng().Seed(11);
    std::set<int> totals;
    for (int i = 0; i < 2000; ++i) {
        f.enemy->ScoreShuffle();
        totals.insert(f.enemy->oneRoundSumScore);
    }
    EXPECT_EQ(*totals.begin(), 10);
    EXPECT_EQ(*totals.rbegin(), 20);
    EXPECT_EQ(totals.size(), 11u);

    // Minimums of 0, 2 and -5 and a maximum of 151 are each refused. The fallback ranges cannot
    // cross, since the minimum is at most 24 and the maximum at least 25.
    for (auto [lo, hi] : {std::pair{0, 40}, {2, 40}, {10, 151}, {-5, -1}}) {
        f.enemy->minScore = lo;
        f.enemy->maxScore = hi;
        f.enemy->SettingsCheck();
        EXPECT_GE(f.enemy->minScore, 20);
        EXPECT_LE(f.enemy->minScore, 24);
        EXPECT_GE(f.enemy->maxScore, 25);
        EXPECT_LE(f.enemy->maxScore, 29);
    }
}

TEST(EnemySettingsCheck, BlackJackKeepsBadSettingsAndOnlyMakesTheBoundExclusive) {
    MatchSettings s;
    s.scene = "BlackJack21";
    s.rules = StageFlowBase::Rules::BlackJack;
    MatchFixture f(s);
    // A minimum of 1 is below values the other rules refuse, yet it stays as it is here and only
    // the maximum moves, from 2 to 3.
    f.enemy->minScore = 1;
    f.enemy->maxScore = 2;
    f.enemy->SettingsCheck();
    EXPECT_EQ(f.enemy->minScore, 1);
    EXPECT_EQ(f.enemy->maxScore, 3);
}

TEST(EnemyStartUp, EventRoundsAreDistinctRoundNumbers) {
    MatchFixture f(ZeroOne());
    // The draw limit makes a repeat possible, but for five of eight rounds only about 3 in 1000.
    int repeats5 = 0;
    constexpr int kSeeds = 2000;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        f.engine.Rng().Seed(seed);
        f.enemy->ShuffleRandomRound();
        // Besides reporting repeats, this expects every round to lie from 1 to 8. The set drops
        // duplicates, so equal sizes mean that all the numbers differ.
        auto distinct = [&](const auto& a) {
            std::set<int> v(a.begin(), a.end());
            EXPECT_GE(*v.begin(), 1);
            EXPECT_LE(*v.rbegin(), 8);
            return v.size() == a.size();
        };
        EXPECT_TRUE(distinct(f.enemy->randomRound3)) << seed;
        EXPECT_TRUE(distinct(f.enemy->randomRound4)) << seed;
        if (!distinct(f.enemy->randomRound5)) ++repeats5;
    }
    // Allows 20 repeats in 2000 seeds, where about 6 are expected. The checks below look only at
    // the state left by the last seed.
    EXPECT_LE(repeats5, kSeeds / 100);
    EXPECT_EQ(f.enemy->randomRoundBlackJack3, (std::array<int, 3>{1, 2, 3}));
    EXPECT_GE(f.enemy->randomRoundZeroOne3, 0);
    EXPECT_LE(f.enemy->randomRoundZeroOne3, 2);
    EXPECT_GE(f.enemy->randomRoundZeroOne4, 0);
    EXPECT_LE(f.enemy->randomRoundZeroOne4, 3);
}

TEST(EnemySettingsTable, AssetHasEveryOpponentAndRuleSetAndBadLinesAreSkipped) {
    auto table = EnemySettingsTable::Load();
    for (int e = 0; e <= 5; ++e) {
        for (int v = 0; v < int(EnemySettings::Variant::Num); ++v) {
            auto en = StageFlowBase::EnemyType(e);
            auto var = EnemySettings::Variant(v);
            // Asserted before Find, because Find also answers for a missing row, with a minimum of
            // 0 as the end of this test shows.
            ASSERT_TRUE(table.Has(en, var)) << e << " " << v;
            EnemySettings s = table.Find(en, var);
            EXPECT_GE(s.minScore, 3);
            EXPECT_LE(s.maxScore, var == EnemySettings::Variant::ZeroOne ? 150 : 60);
            EXPECT_LE(s.minScore, s.maxScore);
        }
    }
    Log::SetQuiet(true);
    // Only the first Bob line survives. The others have an unknown name, three numbers instead of
    // ten, a repeated opponent and rule set, or eleven numbers. A minimum of 1 rather than 9 shows
    // that the earlier of two duplicates wins.
    auto parsed = EnemySettingsTable::Parse(
        "# comment\nBob ZeroOne 1 2 3 4 5 6 7 8 9 10\nNobody ZeroOne 1 2 3 4 5 6 7 8 9 10\n"
        "Bob BlackJack21 1 2 3\nBob ZeroOne 9 9 9 9 9 9 9 9 9 9\n"
        "Sarah BlackJack51 1 2 3 4 5 6 7 8 9 10 11\n");
    ASSERT_EQ(parsed.Rows().size(), 1u);
    EXPECT_EQ(parsed.Rows()[0].minScore, 1);
    EXPECT_EQ(parsed.Rows()[0].ZeroOneProbabilityScore20, 10);
    EnemySettings missing =
        parsed.Find(StageFlowBase::EnemyType::Bunny, EnemySettings::Variant::BlackJack21);
    EXPECT_EQ(missing.minScore, 0);
}

}  // namespace
}  // namespace darts::test
