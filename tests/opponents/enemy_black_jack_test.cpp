// The Black Jack throw plan, the event throws of both games, the judgement and the message
// waits that hold the opponent's countdown.
#include <set>

#include "match/match_fixture.h"

namespace darts::test {
namespace {

using EnemyType = StageFlowBase::EnemyType;

struct BlackJackTurn {
    explicit BlackJackTurn(bool score51 = false) : f(Settings(score51)) {
        f.enemy->minScore = 3;
        f.enemy->maxScore = 10;
        f.enemy->blackJackTargetScore = 21;
        f.flow->SetIsPlayerTurn(false);
    }
    static MatchSettings Settings(bool score51) {
        MatchSettings s;
        s.scene = score51 ? "BlackJack51" : "BlackJack21";
        s.rules = StageFlowBase::Rules::BlackJack;
        return s;
    }
    // The controller's planning call and the dart's request, as one opponent throw.
    std::string Throw() {
        f.enemy->BlackJackScoreShuffle();
        return f.enemy->GetEnemyScore(0);
    }
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const auto& e : f.Of("character")) out.push_back(Field(e.line, "what"));
        return out;
    }
    MatchFixture f;
};

TEST(EnemyBlackJackPlan, ThirdThrowSteersForTheTarget) {
    BlackJackTurn t;
    t.f.engine.Rng().Seed(4);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        t.f.flow->SetEnemyBlackJackShotCount(2);
        t.f.flow->SetEnemySumScore(14);
        t.f.enemy->BlackJackScoreShuffle();
        int v = t.f.enemy->score[0];
        EXPECT_TRUE(v >= 5 && v <= 9) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
    // A recorded 7 moves the plan to another value within 2 of it.
    t.f.flow->BlackJackScoreSaveInt(7);
    for (int i = 0; i < 200; ++i) {
        t.f.flow->SetEnemyBlackJackShotCount(2);
        t.f.enemy->BlackJackScoreShuffle();
        EXPECT_NE(t.f.enemy->score[0], 7);
        EXPECT_NEAR(t.f.enemy->score[0], 7, 2);
    }
}

TEST(EnemyBlackJackPlan, AtTheLimitTheDrawStandsAndBlankPlansBecomeSingles) {
    BlackJackTurn t;
    t.f.engine.Rng().Seed(6);
    for (int i = 0; i < 200; ++i) {
        t.f.flow->SetEnemyBlackJackShotCount(2);
        t.f.flow->SetEnemySumScore(21);
        t.f.enemy->BlackJackScoreShuffle();
        EXPECT_GE(t.f.enemy->score[0], 3);
        EXPECT_LE(t.f.enemy->score[0], 9);
    }
    // A setting that can only give 0: replaced by a single from 5 to 20.
    t.f.enemy->minScore = 0;
    t.f.enemy->maxScore = 1;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        t.f.flow->SetEnemyBlackJackShotCount(0);
        t.f.enemy->BlackJackScoreShuffle();
        seen.insert(t.f.enemy->score[0]);
    }
    EXPECT_EQ(*seen.begin(), 5);
    EXPECT_EQ(*seen.rbegin(), 20);
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(Field(t.f.Of("plan").back().line, "rules"), "\"BlackJack\"");
}

TEST(EnemyBlackJackPlan, ShotCountRunsOneTwoThreeAndThePipelineResetsIt) {
    BlackJackTurn t;
    t.f.flow->SetIsPlayerTurn(true);  // no events; the counting alone
    for (int round = 0; round < 2; ++round) {
        for (int a = 1; a <= 3; ++a) {
            t.f.enemy->BlackJackScoreShuffle();
            EXPECT_EQ(t.f.flow->EnemyBlackJackShotCount(), a);
            t.f.flow->SetIsPlayerTurn(false);
            t.f.enemy->enemyName = EnemyType::Sarah;  // never leads: no event
            t.f.enemy->GetEnemyScore(0);
        }
        EXPECT_EQ(t.f.flow->EnemyBlackJackShotCount(), 0);
    }
}

// An event round: the check at the first throw and the plan of the third.
struct RoundCase {
    EnemyType enemy;
    bool score51;
    int sumBeforeThird;
    std::vector<int> recorded;
    std::set<std::string> third;  // names the third throw may take when it does not go over
};

TEST(EnemyBlackJackEvents, ThirdThrowFinishesAtTheLimit) {
    const RoundCase cases[] = {
        // Total already at the limit: 0 counts as recorded, -1 has no aim point.
        {EnemyType::Bartender, false, 21, {9, 12}, {"5_in"}},
        {EnemyType::Bunny, false, 21, {9, 12}, {"5_in"}},
        {EnemyType::Steve, false, 21, {9, 12}, {"5_in"}},
        {EnemyType::Steve, false, 14, {8, 6}, {"7"}},
        {EnemyType::Steve, false, 14, {8, 6, 7}, {"6"}},
        {EnemyType::Bartender, true, 11, {5, 6}, {"40_double"}},
        // Bob's 51-game remainder 42 is named as a double that the board does not have.
        {EnemyType::Bob, true, 9, {4, 5}, {"5_in"}},
    };
    for (const RoundCase& c : cases) {
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            BlackJackTurn t(c.score51);
            auto& e = *t.f.enemy;
            e.enemyName = c.enemy;
            e.randomRound3 = {1, 2, 3};
            e.randomRound5 = {1, 2, 3, 4, 5};
            t.f.engine.Rng().Seed(seed);
            for (int v : c.recorded) t.f.flow->BlackJackScoreSaveInt(v);
            e.SaveScore = 0;
            t.f.flow->SetEnemyBlackJackShotCount(0);
            t.Throw();
            ASSERT_TRUE(e.isExercise) << int(c.enemy);
            ASSERT_TRUE(e.IsPersonality());
            e.score[0] = 6;
            t.f.enemy->GetEnemyScore(0);  // throw 2 (shot count set by hand below)
            t.f.flow->SetEnemyBlackJackShotCount(2);
            t.f.flow->SetEnemySumScore(c.sumBeforeThird);
            e.SaveScore = c.enemy == EnemyType::Steve ? 14 : 0;
            std::string name = t.Throw();
            seen.insert(name);
            EXPECT_FALSE(e.isExercise);
        }
        // Every name is the finish or an over-limit throw of 20 and more (Bob also misses).
        for (const auto& n : seen) {
            bool over = n != "5_in" && std::atoi(n.c_str()) >= 20;
            over = over || (c.enemy == EnemyType::Bob && n.rfind("miss", 0) == 0);
            EXPECT_TRUE(c.third.count(n) || over) << int(c.enemy) << " " << n;
        }
        bool finishSeen = false;
        for (const auto& n : c.third) finishSeen = finishSeen || seen.count(n);
        EXPECT_TRUE(finishSeen) << int(c.enemy);
    }
}

TEST(EnemyBlackJackEvents, SarahLeadingByFourStartsAnEvent) {
    for (auto [lead, event] : {std::pair{4, true}, {3, false}}) {
        BlackJackTurn t;
        t.f.enemy->enemyName = EnemyType::Sarah;
        t.f.flow->SetRoundCount(3);
        t.f.flow->SetEnemyGamePoint(2 + lead);
        t.f.flow->SetPlayerGamePoint(2);
        t.Throw();
        EXPECT_EQ(t.f.enemy->isExercise, event) << lead;
        EXPECT_EQ(t.f.enemy->IsPersonality(), event) << lead;
    }
}

// Each opponent's verdict as the dart reports a landing: Steve also needs his planned
// throws to add up to the limit, and a failed Steve opens his next round with a miss.
TEST(EnemyBlackJackEvents, JudgementOfEveryOpponent) {
    for (int en = 0; en <= 5; ++en) {
        for (bool landed : {true, false}) {
            BlackJackTurn t;
            auto& e = *t.f.enemy;
            e.enemyName = EnemyType(en);
            e.randomRound3 = {1, 4, 5};
            e.randomRound4 = {1, 4, 5, 6};
            e.randomRound5 = {1, 2, 4, 5, 6};
            t.f.flow->SetEnemyGamePoint(4);  // Sarah's lead
            t.Throw();
            ASSERT_TRUE(e.IsPersonality()) << en;
            if (en == int(EnemyType::Steve)) e.SaveScore = 21;
            e.SuccessJudgmentBlackJack(landed);
            auto what = t.What();
            ASSERT_EQ(what.size(), 2u) << en;
            EXPECT_EQ(what[1], landed ? "\"succeed\"" : "\"fail\"") << en;
            EXPECT_EQ(e.SaveScore, 0);
        }
    }
    BlackJackTurn t;
    auto& e = *t.f.enemy;
    e.enemyName = EnemyType::Steve;
    e.randomRound3 = {1, 2, 3};
    t.Throw();
    e.SaveScore = 20;  // landed within the limit, but his plan did not add up to 21
    e.SuccessJudgmentBlackJack(true);
    EXPECT_EQ(t.What().back(), "\"fail\"");
    EXPECT_TRUE(e.isSteaveMissBlackJack);
    e.isExercise = false;
    t.f.flow->SetRoundCount(1);
    t.f.flow->SetEnemyBlackJackShotCount(0);
    EXPECT_EQ(t.Throw().rfind("miss", 0), 0u);  // round 2 is in randomRound3, yet no event
    EXPECT_FALSE(e.isExercise);
    EXPECT_FALSE(e.isSteaveMissBlackJack);
}

TEST(EnemyMessages, OpeningWordsHoldTheCountdownForTheirWindow) {
    for (bool starter : {true, false}) {
        MatchSettings s = BlackJackTurn::Settings(false);
        s.starterPlayer = starter;
        MatchFixture f(s);
        f.flow->SetIsPlayerTurn(false);
        f.enemy->enemyName = EnemyType::Sarah;
        f.enemy->BlackJackScoreShuffle();
        f.flow->SetEnemyBlackJackShotCount(1);
        double start = f.Now();
        f.enemy->GetEnemyScore(0);
        f.flow->SetIsPlayerTurn(true);
        double delay = starter ? 2.5 : 8.0;
        ASSERT_TRUE(f.RunUntil([&] { return f.pm->IsCharaBeginingMessage(); }, 20)) << starter;
        EXPECT_NEAR(f.Now() - start, delay, 0.05);
        // Open through the window's motion (1 s here) and the 2 s before it closes.
        ASSERT_TRUE(f.RunUntil([&] { return !f.pm->IsCharaBeginingMessage(); }, 20));
        EXPECT_NEAR(f.Now() - start, delay + 3.0, 0.05);
        // The director closes the window; the opponent only writes its opening.
        auto windows = f.Of("enemyWindow");
        ASSERT_GE(windows.size(), 1u);
        EXPECT_EQ(Field(windows[0].line, "portrait"), "\"npc_message_icon_2\"");
    }
}

TEST(EnemyMessages, EventWindowThenVerdictPages) {
    BlackJackTurn t;
    auto& e = *t.f.enemy;
    e.enemyName = EnemyType::Steve;
    e.randomRound3 = {1, 2, 3};
    t.Throw();
    // Back to the player's turn, so the running match makes no opponent dart of its own.
    t.f.flow->SetIsPlayerTurn(true);
    ASSERT_TRUE(t.f.RunUntil([&] { return t.f.pm->IsCharaMessage(); }, 20));
    ASSERT_TRUE(t.f.RunUntil([&] { return !t.f.pm->IsCharaMessage(); }, 20));
    e.SuccessJudgmentBlackJack(false);
    t.f.Run(0.1);
    auto windows = t.f.Of("enemyWindow");
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(Field(windows[0].line, "text"), "\"EnemyMessageBlackJack_steve\"");
    EXPECT_EQ(Field(windows[1].line, "what"), "\"verdict\"");
    EXPECT_EQ(Field(windows[1].line, "page"), "2");
    EXPECT_FALSE(t.f.pm->IsCharaMessage());
}

}  // namespace
}  // namespace darts::test
