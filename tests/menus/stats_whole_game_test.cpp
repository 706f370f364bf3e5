// A scripted player plays five matches of both rule sets from the title
// (tests/app/stats_matches.txt), opens a match's figures from a win window and from the lose
// window, and at last the statistics screen from the menu, all by tapping the real buttons.
// What those screens show is checked against figures worked out here from the event stream.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "event_field.h"
#include "match_support.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/ui/text_mesh.h"
#include "scenes/scenes.h"
#include "scenes/stats_screens.h"

using namespace darts;
using namespace darts::test;

namespace {

struct Stream {
    std::vector<std::pair<std::string, std::string>> events;
    static void Listen(void* self, std::string_view type, std::string_view line) {
        static_cast<Stream*>(self)->events.push_back({std::string(type), std::string(line)});
    }
};

// One match as the stream tells it: the player's darts and the result line.
struct Played {
    std::string rules;
    std::vector<std::string> darts;
    std::vector<int> turnOf;  // each dart's turn: a turn ends where the opponent throws
    std::string result;
};

std::vector<Played> Matches(const Stream& s) {
    std::vector<Played> out;
    bool open = false, enemyDarts = false;
    int turn = 0;
    for (const auto& [type, line] : s.events) {
        if (type == "scene") {
            std::string name = EventString(line, "name");
            open = name.rfind("ZeroOne", 0) == 0 || name.rfind("BlackJack", 0) == 0;
            if (open) out.push_back({name.rfind("ZeroOne", 0) == 0 ? "ZeroOne" : "BlackJack"});
        } else if (open && type == "dart") {
            Played& m = out.back();
            if (EventString(line, "side") != "player") {
                enemyDarts = true;
                continue;
            }
            if (m.darts.empty())
                turn = 0;
            else if (enemyDarts)
                ++turn;
            enemyDarts = false;
            m.darts.push_back(line);
            m.turnOf.push_back(turn);
        } else if (open && type == "result") {
            out.back().result = line;
        }
    }
    return out;
}

int Int(const std::string& line, const char* key) {
    return std::stoi(EventField(line, key));
}
std::string Tenths(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// The zero-one figures of some matches from their darts: a turn is the player's darts between
// the opponent's, a bust turn is three darts scoring 0.
struct ZeroOne {
    long points = 0, darts = 0, ninePoints = 0, nineDarts = 0;
    int tons = 0, tons140 = 0, tons180 = 0;
    void Add(const Played& m) {
        std::vector<std::vector<std::string>> turns;
        for (size_t i = 0; i < m.darts.size(); ++i) {
            if (size_t(m.turnOf[i]) >= turns.size()) turns.emplace_back();
            turns.back().push_back(m.darts[i]);
        }
        for (size_t i = 0; i < turns.size(); ++i) {
            bool bust = false;
            int p = 0;
            for (const std::string& d : turns[i]) {
                bust |= EventField(d, "bust") == "true";
                p += Int(d, "score");
            }
            int n = bust ? 3 : int(turns[i].size());
            if (bust) p = 0;
            points += p, darts += n;
            if (i < 3) ninePoints += p, nineDarts += n;
            tons += p >= 100 && p < 140, tons140 += p >= 140 && p < 180, tons180 += p == 180;
        }
    }
};

// The texts of a screen by their objects' names.
std::map<std::string, std::string> Texts(const StatisticsScreen& s) {
    std::map<std::string, std::string> out;
    for (const auto& t : s.texts)
        if (t) out[t->Object().Name()] = t->Text();
    return out;
}

}  // namespace

TEST(StatsWholeGame, FiguresTappedOpenFromTheResultsAndTheMenuAreTheEventStreams) {
    Log::SetQuiet(true);
    Device::OverrideLanguage(SystemLanguage::English);
    TempDataFolder data("darts_stats_whole_game");
    // The rule pages count as seen, as in the pictures the same script takes.
    std::ofstream(data.Path() / "rulepages.dat")
        << "darts-rule-pages 1\nstandard 1\nscoreattack 1\n";
    std::ifstream in(std::string(DARTS_TEST_SCRIPTS) + "/stats_matches.txt");
    std::stringstream text;
    text << in.rdbuf();
    Engine engine(1);
    RegisterGameScenes(engine);
    ScriptPlayer script;
    auto err = script.Parse(text.str());
    ASSERT_FALSE(err.has_value()) << err->message;
    Stream stream;
    engine.Events().AddListener(&Stream::Listen, &stream);
    script.Attach(engine);
    HeadlessBackend headless;
    headless.SetScript(&script);
    engine.SetBackend(&headless);
    engine.LoadScene(FirstSceneName());

    // Each opening's texts, read once the screen has its advice, with the matches played by then.
    struct Seen {
        std::string screen;
        size_t matches;
        std::map<std::string, std::string> texts;
    };
    std::vector<Seen> seen;
    const StatisticsScreen* last = nullptr;
    for (int frame = 0; frame < 60 * 3000 && !script.Finished(); ++frame) {
        engine.Frame(1.0 / 60);
        auto* s = engine.FindComponent<StatisticsScreen>();
        if (s && s != last && !s->Working()) {
            seen.push_back({s->screenName, Matches(stream).size(), Texts(*s)});
            last = s;
        }
        if (!s) last = nullptr;
        // The advice is worked out in real time on its own thread; frames here take microseconds.
        if (s && s->Working()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.SetBackend(nullptr);
    engine.Events().RemoveListener(&Stream::Listen, &stream);
    Device::ClearLanguageOverride();
    ASSERT_TRUE(script.Finished()) << "the walk stopped at " << script.Describe();

    std::vector<Played> played = Matches(stream);
    ASSERT_EQ(played.size(), 5u);
    for (const Played& m : played) ASSERT_FALSE(m.result.empty()) << m.rules;
    ASSERT_EQ(seen.size(), 3u);

    // The figures pages: the first Black Jack match (won) and the zero-one match lost, each
    // read at its result.
    const size_t pages[] = {1, 3};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Seen& page = seen[size_t(k)];
        const Played& m = played[pages[k]];
        EXPECT_EQ(page.screen, "matchStatistics");
        EXPECT_EQ(page.matches, pages[k] + 1);
        EXPECT_EQ(EventString(m.result, "battleResult"), k == 0 ? "Win" : "Lose");
        auto t = page.texts;
        EXPECT_EQ(t["Opponent"], "vs Charlie");
        EXPECT_EQ(t["DartsValue0"], std::to_string(m.darts.size()));
        if (m.rules == "BlackJack") {
            EXPECT_EQ(t["GamePointsValue0"], EventField(m.result, "player"));
            continue;
        }
        ZeroOne z;
        z.Add(m);
        EXPECT_EQ(t["AverageValue0"], Tenths(3.0 * double(z.points) / double(z.darts)));
    }

    // The statistics screen after all five.
    const Seen& all = seen[2];
    EXPECT_EQ(all.screen, "statistics");
    ZeroOne z;
    int bjMatches = 0, bjWins = 0, bjDarts = 0, bjBusts = 0, bjPoints = 0;
    int won = 0, lost = 0, drawn = 0;
    for (const Played& m : played) {
        std::string r = EventString(m.result, "battleResult");
        won += r == "Win", lost += r == "Lose", drawn += r == "Draw";
        if (m.rules == "ZeroOne") {
            z.Add(m);
            continue;
        }
        ++bjMatches;
        bjWins += r == "Win";
        bjPoints += Int(m.result, "player");
        for (const std::string& d : m.darts) ++bjDarts, bjBusts += EventField(d, "bust") == "true";
    }
    auto t = all.texts;
    EXPECT_EQ(t["AllHeader"], "ALL 5");
    EXPECT_EQ(t["AverageValue0"], Tenths(3.0 * double(z.points) / double(z.darts)));
    EXPECT_EQ(t["AverageValue1"], t["AverageValue0"]);
    EXPECT_EQ(t["FirstNineValue0"], Tenths(3.0 * double(z.ninePoints) / double(z.nineDarts)));
    EXPECT_EQ(t["TonsValue0"], std::to_string(z.tons) + "/" + std::to_string(z.tons140) + "/" +
                                   std::to_string(z.tons180));
    EXPECT_EQ(t["WinRateValue0"], Tenths(100.0 * bjWins / bjMatches) + "%");
    EXPECT_EQ(t["BustRateValue0"], Tenths(100.0 * bjBusts / bjDarts) + "%");
    EXPECT_EQ(t["GamePointsValue0"], Tenths(double(bjPoints) / bjMatches));
    EXPECT_EQ(t["Record1Label"], "Charlie");
    EXPECT_EQ(t["Record1Value0"],
              std::to_string(won) + "-" + std::to_string(lost) + "-" + std::to_string(drawn));
    // Enough darts for the advice, and it arrived before the screen was read.
    EXPECT_EQ(t["Advice"].rfind("aim at ", 0), 0u) << t["Advice"];
}
