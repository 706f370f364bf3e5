// Whole seeded matches of the table's stages through the simulator's runner: the scripted
// player throws through the throw command, the opponent through its real pipeline, and every
// opponent's character event is seen both coming off and failing in the event stream. (How
// whole matches end and what they show is checked in tests/presentation/overlay_match_test.)
#include <gtest/gtest.h>

#include "event_field.h"
#include "platform/log.h"
#include "sim/match_runner.h"

namespace darts {
namespace {

using Lines = std::vector<SimEvent>;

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

// A verdict agrees with what the opponent's darts did around it.
void CheckVerdict(const std::string& opponent, StageFlowBase::Rules rules, const Lines& ev,
                  size_t at, bool succeeded) {
    const std::string& verdict = ev[at].line;
    if (rules == StageFlowBase::Rules::BlackJack) {
        // Black Jack verdicts come with the landing of the opponent's dart in the same frame.
        for (const SimEvent& e : ev) {
            const std::string& line = e.line;
            if (e.type != "dart" || FieldOf(line, "side") != "enemy") continue;
            if (e.frame != ev[at].frame || FieldOf(line, "rules") != "BlackJack") continue;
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
        if (ev[i].type == "target") before.push_back(FieldOf(ev[i].line, "name"));
    }
    for (size_t i = at + 1; i < ev.size() && after.empty(); ++i) {
        if (ev[i].type == "target") after.push_back(FieldOf(ev[i].line, "name"));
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
            // The table's own stages, time limits included, play to a result.
            EXPECT_NE(r.result, "None") << s.scene << " seed " << seed;
            const Lines& ev = r.events;
            for (size_t i = 0; i < ev.size(); ++i) {
                if (ev[i].type != "character") continue;
                EXPECT_EQ(FieldOf(ev[i].line, "opponent"), s.opponent);
                std::string what = FieldOf(ev[i].line, "what");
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
