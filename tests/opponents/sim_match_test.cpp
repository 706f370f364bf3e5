// Whole seeded matches of the stages through the simulator's runner: the scripted player
// throws through the throw command, the opponent through its real pipeline, and every
// opponent's character event is seen both coming off and failing in the event stream.
#include <gtest/gtest.h>

#include "event_field.h"
#include "platform/log.h"
#include "sim/match_runner.h"

namespace darts {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

std::string FieldOf(const std::string& line, const std::string& key) {
    return test::EventString(line, key);
}

SimMatchRecord Play(const std::string& scene, uint64_t seed, double accuracy = 0.5) {
    SimMatchOptions o;
    o.scene = scene;
    o.seed = seed;
    o.accuracy = accuracy;
    o.keepEvents = true;
    Log::SetQuiet(true);  // a miss point out of the camera's reach is logged, and thrown
    SimMatchRecord r = RunSimMatch(o);
    Log::SetQuiet(false);
    return r;
}

TEST(SimMatch, ZeroOneAndBlackJackMatchesEndWithAResult) {
    for (const char* scene : {"ZeroOne1", "BlackJack1_21"}) {
        SimMatchRecord r = Play(scene, 3);
        EXPECT_TRUE(r.result == "Win" || r.result == "Lose" || r.result == "Draw") << scene;
        int results = 0;
        for (const auto& [type, line] : r.events) results += type == "result";
        EXPECT_EQ(results, 1) << scene;
        EXPECT_GT(r.playerThrows, 0) << scene;
        // The throw command lands every player's dart on the area it was aimed at.
        EXPECT_EQ(r.playerLandedAsAimed, r.playerThrows) << scene;
        if (r.rules == StageFlowBase::Rules::BlackJack) {
            EXPECT_EQ(r.rounds, 8);
        } else {
            // Zero-one ends when a side is down to 0 or after the last round.
            EXPECT_TRUE(r.playerFinal == 0 || r.enemyFinal == 0 || r.rounds == 8) << r.rounds;
        }
    }
}

// A verdict agrees with what the opponent's darts did around it.
void CheckVerdict(const std::string& opponent, StageFlowBase::Rules rules, const Lines& ev,
                  size_t at, bool succeeded) {
    const std::string& verdict = ev[at].second;
    if (rules == StageFlowBase::Rules::BlackJack) {
        // Black Jack verdicts come with the landing of the opponent's dart in the same frame.
        std::string frame = FieldOf(verdict, "frame");
        for (const auto& [type, line] : ev) {
            if (type != "dart" || FieldOf(line, "side") != "enemy") continue;
            if (FieldOf(line, "frame") != frame || FieldOf(line, "rules") != "BlackJack") continue;
            if (succeeded) {
                EXPECT_EQ(FieldOf(line, "bust"), "false") << opponent << verdict;
            } else if (opponent != "Steve") {
                EXPECT_EQ(FieldOf(line, "bust"), "true") << opponent << verdict;
            }
            return;
        }
        ADD_FAILURE() << "no landing with the verdict " << verdict;
        return;
    }
    // Zero-one verdicts are made when the third dart asks for its target.
    std::vector<std::string> before, after;
    for (size_t i = at; i-- > 0 && before.size() < 2;) {
        if (ev[i].first == "target") before.push_back(FieldOf(ev[i].second, "name"));
    }
    for (size_t i = at + 1; i < ev.size() && after.empty(); ++i) {
        if (ev[i].first == "target") after.push_back(FieldOf(ev[i].second, "name"));
    }
    ASSERT_EQ(after.size(), 1u) << opponent;
    if (opponent == "Charlie") {
        EXPECT_EQ(after[0].rfind("miss", 0) != 0, succeeded) << after[0];
    } else if (opponent == "Bunny" && succeeded) {
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0], "60_Triple");
        EXPECT_EQ(before[1], "60_Triple");
        EXPECT_EQ(after[0], "60_Triple");
    }
}

struct EventStage {
    const char* opponent;
    const char* scene;
};

// Each opponent on a stage where its event can go either way (Sarah's zero-one event never
// fails, so she is seen in Black Jack).
TEST(SimMatch, EveryOpponentsEventSucceedsAndFailsInWholeMatches) {
    const EventStage stages[] = {{"Charlie", "ZeroOne1"},        {"Bob", "BlackJack2_21"},
                                 {"Sarah", "BlackJack3_21"},     {"Steve", "BlackJack4_51"},
                                 {"Bartender", "BlackJack5_51"}, {"Bunny", "ZeroOne3"}};
    for (const EventStage& s : stages) {
        bool sawSucceed = false, sawFail = false;
        // Most opponents show both within two matches; Sarah's event needs a four-point lead
        // and rarely fails, so she may take a dozen.
        for (uint64_t seed = 1; seed <= 30 && !(sawSucceed && sawFail); ++seed) {
            SimMatchRecord r = Play(s.scene, seed);
            ASSERT_EQ(r.opponent, s.opponent);
            const Lines& ev = r.events;
            for (size_t i = 0; i < ev.size(); ++i) {
                if (ev[i].first != "character") continue;
                EXPECT_EQ(FieldOf(ev[i].second, "opponent"), s.opponent);
                std::string what = FieldOf(ev[i].second, "what");
                if (what != "succeed" && what != "fail") continue;
                CheckVerdict(s.opponent, r.rules, ev, i, what == "succeed");
                (what == "succeed" ? sawSucceed : sawFail) = true;
            }
            EXPECT_LE(r.character.succeeded + r.character.failed, r.character.fired);
        }
        EXPECT_TRUE(sawSucceed) << s.opponent << " on " << s.scene;
        EXPECT_TRUE(sawFail) << s.opponent << " on " << s.scene;
    }
}

}  // namespace
}  // namespace darts
