// The statistics of real matches played through the throwing script: the stored darts are the
// darts the game reported, each landing lies on the board where its tag is, and a match left
// unfinished is kept as retired.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/core_fixture.h"
#include "darts/throw_fixture.h"
#include "darts/throw_script.h"
#include "event_field.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "platform/ui/text_mesh.h"
#include "scenes/art/dartboard.h"
#include "scenes/stats_screens.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

namespace {

// Plays the script until the predicate holds or the time runs out.
template <class F>
bool Play(ThrowFixture& f, const std::string& text, F done, double seconds = 200) {
    RegisterThrowScript();
    ScriptPlayer script;
    auto err = script.Parse(text);
    EXPECT_FALSE(err.has_value());
    script.Attach(f.engine);
    HeadlessBackend headless;
    headless.SetScript(&script);
    f.engine.SetBackend(&headless);
    bool ok = false;
    for (double t = 0; t < seconds && !(ok = done()); t += ThrowFixture::DT)
        f.engine.Frame(ThrowFixture::DT);
    f.engine.SetBackend(nullptr);
    return ok;
}

}  // namespace

TEST(StatsMatch, AWonMatchStoresEveryDartAsTheEventStreamReportedItOnTheBoard) {
    ThrowFixture f("ZeroOne1");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    // Not signed in: the statistics are the player's own and are kept all the same.
    ASSERT_TRUE(Play(f,
                     "throw 60_Triple\nthrow 60_Triple\nthrow 60_Triple\n"
                     "throw 60_Triple\nthrow 57_Triple\nthrow 4_double\n",
                     [&] { return !f.Of("handover").empty(); }));
    auto matches = social->Store().StatMatches();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].stage, "ZeroOne1");
    EXPECT_EQ(matches[0].rules, "ZeroOne");
    EXPECT_EQ(matches[0].result, "Win");
    EXPECT_EQ(matches[0].dartsUsed, 6);
    EXPECT_EQ(matches[0].playerTotal, 0);

    auto events = f.Of("dart");
    std::vector<std::string> mineEv, theirsEv;
    for (const auto& e : events)
        (EventString(e, "side") == "player" ? mineEv : theirsEv).push_back(e);
    auto mine = social->Store().StatDarts(0, true);
    auto theirs = social->Store().StatDarts(0, false);
    ASSERT_EQ(mine.size(), mineEv.size());
    ASSERT_EQ(theirs.size(), theirsEv.size());
    EXPECT_EQ(mine.size(), 6u);
    EXPECT_FALSE(theirs.empty());
    BoardDims dims;
    for (size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& d = mine[i];
        EXPECT_EQ(d.tag, EventString(mineEv[i], "tag"));
        EXPECT_EQ(std::to_string(d.score), EventField(mineEv[i], "score"));
        EXPECT_EQ(std::to_string(d.before), EventField(mineEv[i], "before"));
        EXPECT_EQ(d.bust, EventField(mineEv[i], "bust") == "true");
        EXPECT_EQ(d.round, int(i / 3));
        EXPECT_EQ(d.dart, int(i % 3));
        // The landing, measured from the board's centre, lies in the area its tag names.
        double angle = std::atan2(d.landY, d.landX) * 180 / 3.14159265358979;
        double r = std::hypot(d.landX, d.landY);
        EXPECT_EQ(SegmentAt(float(angle), float(r * dims.Scale()), dims), d.tag)
            << d.landX << "," << d.landY;
        // The script puts the cursor just above where the dart must land: the smallest flick
        // and the flight's drop pull every dart the same way, wherever on the board it aims,
        // so the miss is one and the same straight-down step if both points share the centre.
        ASSERT_TRUE(d.hasAim);
        EXPECT_NEAR(d.landX - d.aimX, mine[0].landX - mine[0].aimX, 0.05);
        EXPECT_NEAR(d.landY - d.aimY, mine[0].landY - mine[0].aimY, 0.05);
    }
    EXPECT_NEAR(mine[0].landX - mine[0].aimX, 0, 0.5);
    EXPECT_LT(mine[0].landY - mine[0].aimY, -5);
    EXPECT_GT(mine[0].landY - mine[0].aimY, -25);
    // A treble 20 from the script's aim point: straight up, in the treble ring.
    EXPECT_NEAR(mine[0].landX, 0, 9);
    EXPECT_GT(mine[0].landY, 99);
    EXPECT_LT(mine[0].landY, 107);
    for (size_t i = 0; i < theirs.size(); ++i) {
        EXPECT_EQ(theirs[i].tag, EventString(theirsEv[i], "tag"));
        EXPECT_FALSE(theirs[i].hasAim);
    }
}

TEST(StatsMatch, AMatchLeftUnfinishedIsKeptAsRetired) {
    ThrowFixture f("ZeroOne1");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    auto playerDarts = [&] {
        int n = 0;
        for (const auto& e : f.Of("dart")) n += EventString(e, "side") == "player";
        return n;
    };
    ASSERT_TRUE(Play(f, "throw 50\nthrow 5_in\n", [&] { return playerDarts() == 2; }));
    EXPECT_TRUE(social->Store().StatMatches().empty());
    f.engine.LoadScene("StageSelect");
    for (int i = 0; i < 3; ++i) f.engine.Frame(ThrowFixture::DT);
    auto matches = social->Store().StatMatches();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].result, "Retired");
    EXPECT_EQ(matches[0].dartsUsed, 2);
    EXPECT_EQ(matches[0].playerTotal, 301 - 50 - 5);
    auto mine = social->Store().StatDarts(matches[0].id, true);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].tag, "Score50");
    EXPECT_LT(std::hypot(mine[0].landX, mine[0].landY), 15.9);
}

namespace {

// Every text the screen shows, in order.
std::vector<std::string> Shown(Engine& e) {
    std::vector<std::string> out;
    if (auto* s = e.FindComponent<StatisticsScreen>())
        for (auto& t : s->texts)
            if (t) out.push_back(t->Text());
    return out;
}
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// The figures page of the match just won and the statistics screen show the numbers the
// event stream's darts make: 301 in six darts is an average of 150.5.
TEST(StatsMatch, TheScreensShowTheFiguresOfThePlayedMatchAndClose) {
    ThrowFixture f("ZeroOne1");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    ASSERT_TRUE(Play(f,
                     "throw 60_Triple\nthrow 60_Triple\nthrow 60_Triple\n"
                     "throw 60_Triple\nthrow 57_Triple\nthrow 4_double\n",
                     [&] { return !f.Of("handover").empty(); }));
    int points = 0, darts = 0;
    for (const auto& e : f.Of("dart")) {
        if (EventString(e, "side") != "player") continue;
        ++darts;
        points += std::stoi(EventField(e, "score"));
    }
    char want[16];
    std::snprintf(want, sizeof want, "%.1f", 3.0 * points / darts);
    ASSERT_STREQ(want, "150.5");

    BuildStatisticsScreen(f.engine, social->Stats().LastMatchId());
    f.engine.Frame(ThrowFixture::DT);
    auto page = Shown(f.engine);
    EXPECT_TRUE(Has(page, want)) << testing::PrintToString(page);
    EXPECT_TRUE(Has(page, std::to_string(darts)));
    EXPECT_TRUE(Has(page, "vs Charlie"));
    EXPECT_TRUE(SocialManager::IsShowingUI());
    f.engine.FindComponent<StatisticsScreen>()->Close();
    f.engine.Frame(ThrowFixture::DT);
    EXPECT_EQ(f.engine.FindComponent<StatisticsScreen>(), nullptr);

    social->ShowStatisticsUI();
    f.engine.Frame(ThrowFixture::DT);
    auto all = Shown(f.engine);
    EXPECT_TRUE(Has(all, want)) << testing::PrintToString(all);
    EXPECT_TRUE(Has(all, "ALL 1"));
    EXPECT_TRUE(Has(all, "1-0-0"));
    EXPECT_TRUE(Has(all, "aim advice after 30 darts with an aim point: 24 more to go"));
    bool opened = false, closed = false;
    for (const auto& e : f.Of("ui")) {
        opened |= EventString(e, "screen") == "statistics" && EventString(e, "what") == "open";
        closed |=
            EventString(e, "screen") == "matchStatistics" && EventString(e, "what") == "close";
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
}

// No history, and then a newer game's file: the screen says so in words and the file stays.
TEST(StatsMatch, TheScreenExplainsAnEmptyHistoryAndANewerGamesFile) {
    ThrowFixture f("ZeroOne1");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    social->ShowStatisticsUI();
    f.engine.Frame(ThrowFixture::DT);
    auto empty = Shown(f.engine);
    EXPECT_TRUE(Has(empty, "No matches recorded yet: play a match and your figures appear here."))
        << testing::PrintToString(empty);
    EXPECT_TRUE(Has(empty, "-"));
    f.engine.FindComponent<StatisticsScreen>()->Close();
    f.engine.Frame(ThrowFixture::DT);

    std::string db = (f.dataFolder.Path() / "social.db").string();
    social->Store().Close();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    auto before = ReadBytes(db);
    social->OpenStore();
    social->ShowStatisticsUI();
    f.engine.Frame(ThrowFixture::DT);
    auto newer = Shown(f.engine);
    bool said = false;
    for (const auto& t : newer)
        said |= t.find("from a newer version of the game") != std::string::npos;
    EXPECT_TRUE(said) << testing::PrintToString(newer);
    social->Store().Close();
    EXPECT_EQ(ReadBytes(db), before);
}

// A seeded Black Jack match played through: every dart and the result are stored as the event
// stream reported them, and the Black Jack figures and the match's page are the stream's own.
TEST(StatsMatch, ABlackJackMatchIsStoredAndItsFiguresAreTheEventStreams) {
    ThrowFixture f("BlackJack1_21");
    SocialManager* social = SocialManager::Instance();
    ASSERT_NE(social, nullptr);
    // Rounds of three numbers that stay at or under 21, and two rounds opened with a bust.
    const char* rounds[] = {"10_in 6_in 5_in", "8_in 7_in 4_in",  "60_Triple",
                            "9_in 3_in 7_in",  "2_in 11_in 6_in", "60_Triple",
                            "12_in 5_in 3_in", "1_in 13_in 6_in"};
    std::string script;
    for (const char* r : rounds) {
        std::istringstream in(r);
        for (std::string name; in >> name;) script += "throw " + name + "\n";
    }
    ASSERT_TRUE(Play(
        f, script, [&] { return !f.Of("handover").empty(); }, 600));
    auto results = f.Of("result");
    ASSERT_EQ(results.size(), 1u);
    const std::string battle = EventString(results[0], "battleResult");
    const int points = std::stoi(EventField(results[0], "player"));

    auto matches = social->Store().StatMatches();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].rules, "BlackJack");
    EXPECT_EQ(matches[0].result, battle);
    EXPECT_EQ(matches[0].playerTotal, points);
    EXPECT_EQ(matches[0].enemyTotal, std::stoi(EventField(results[0], "enemy")));

    std::vector<std::string> mineEv;
    for (const auto& e : f.Of("dart"))
        if (EventString(e, "side") == "player") mineEv.push_back(e);
    auto mine = social->Store().StatDarts(matches[0].id, true);
    ASSERT_EQ(mine.size(), mineEv.size());
    int busts = 0;
    for (size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mine[i].tag, EventString(mineEv[i], "tag"));
        EXPECT_EQ(std::to_string(mine[i].score), EventField(mineEv[i], "score"));
        bool bust = EventField(mineEv[i], "bust") == "true";
        EXPECT_EQ(mine[i].bust, bust);
        busts += bust;
    }
    // The two treble 20s at least: 60 is past 21.
    EXPECT_GE(busts, 2);

    PlayerFigures fig = PlayerStats::Compute({{matches[0], mine}});
    const BlackJackFigures& b = fig.blackJack;
    EXPECT_EQ(b.matches, 1);
    EXPECT_EQ(b.darts, int(mineEv.size()));
    EXPECT_EQ(b.busts, busts);
    EXPECT_DOUBLE_EQ(b.bustRate, 100.0 * busts / double(mineEv.size()));
    EXPECT_DOUBLE_EQ(b.averagePoints, points);
    EXPECT_DOUBLE_EQ(b.winRate, battle == "Win" ? 100.0 : 0.0);

    BuildStatisticsScreen(f.engine, social->Stats().LastMatchId());
    f.engine.Frame(ThrowFixture::DT);
    auto value = [&](const std::string& row) {
        GameObject* o = f.engine.Find("MatchStatisticsScreen");
        o = o ? o->Find(row + "Value0") : nullptr;
        TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
        return t ? t->Text() : "<none>";
    };
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.1f%%", 100.0 * busts / double(mineEv.size()));
    EXPECT_EQ(value("Darts"), std::to_string(mineEv.size()));
    EXPECT_EQ(value("GamePoints"), std::to_string(points));
    EXPECT_EQ(value("Busts"), std::to_string(busts));
    EXPECT_EQ(value("BustRate"), rate);
}
