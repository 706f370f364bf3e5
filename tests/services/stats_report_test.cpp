// What `darts --stats` and `--stats-json` print, from a file read but never changed.
#include "services/stats_report.h"

#include <sqlite3.h>

#include "core/core_fixture.h"
#include "scenes/stats_board.h"

using namespace darts;
using namespace darts::test;

namespace {

// 501 in nine darts against Charlie.
void WriteNineDarter(const std::string& db) {
    ScoreStore s;
    s.Open(db);
    ScoreStore::StatMatch m;
    m.stage = "ZeroOne2", m.opponent = "Charlie", m.rules = "ZeroOne", m.result = "Win";
    m.start = 501, m.dartsUsed = 9;
    std::vector<ScoreStore::StatDart> darts;
    int left = 501;
    // Seven 60s, a 57 and a 24 add up to 501, so left ends at 0. The first two rounds score 180
    // each, and the last takes out 60 + 57 + 24 = 141, the best finish the report must name.
    int scores[] = {60, 60, 60, 60, 60, 60, 60, 57, 24};
    for (int i = 0; i < 9; ++i) {
        ScoreStore::StatDart d;
        // The dart records what was left ahead of it, so this must come before the subtraction
        // below: 501, 441, 381 and so on down to 24.
        d.round = i / 3, d.dart = i % 3, d.score = scores[i], d.before = left;
        d.tag = "TripleScore20";
        left -= scores[i];
        darts.push_back(d);
    }
    // A gtest ASSERT returns from this helper alone, so after a failed write the calling test
    // still runs on.
    ASSERT_TRUE(s.AddStatMatch(m, darts));
}

}  // namespace

TEST(StatsReport, TextAndJsonCarryTheFiguresOfTheFile) {
    Log::SetQuiet(true);
    TempDir dir;
    std::string db = dir.File("social.db");
    WriteNineDarter(db);
    // Taken ahead of OpenForReading, so the comparison at the end covers opening, reporting and
    // closing.
    std::vector<uint8_t> before = ReadBytes(db);
    ScoreStore s;
    s.OpenForReading(db);
    StatsReport r = StatsReport::From(s, GameScoreGrid());
    std::string en = r.Text(false), jp = r.Text(true), json = r.Json();
    // 501 points from 9 darts is 55.67 a dart, or 167.0 for three. With 9 darts stored, "21 more
    // to go" means the advice is expected to want 30.
    for (const char* want :
         {"three-dart average 167.0, first nine 167.0", "checkout 100.0% (1 of 1), best finish 141",
          "180 2", "Charlie: 1 played, 1 won", "21 more to go"})
        EXPECT_NE(en.find(want), std::string::npos) << want << "\n" << en;
    EXPECT_NE(jp.find("3ダーツ平均 167.0"), std::string::npos) << jp;
    for (const char* want : {"\"average\":167.00", "\"tons180\":2", "\"bestFinish\":141",
                             "\"averageByMatch\":[167.00]", "\"ready\":false"})
        EXPECT_NE(json.find(want), std::string::npos) << want << "\n" << json;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
    s.Close();
    EXPECT_EQ(ReadBytes(db), before);
    Log::SetQuiet(false);
}

TEST(StatsReport, MissingBadAndNewerFilesSayWhyAndStayAsTheyWere) {
    Log::SetQuiet(true);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file
        const char* says;
    } cases[] = {
        {"none", {}, "no statistics yet"},
        {"garbage", std::vector<uint8_t>(4096, 0x5A), "not a database file"},
        {"short", std::vector<uint8_t>(12, 1), "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string db = dir.File("social.db");
        if (!c.bytes.empty()) WriteBytes(db, c.bytes);
        ScoreStore s;
        s.OpenForReading(db);
        StatsReport r = StatsReport::From(s, GameScoreGrid());
        EXPECT_NE(r.Text(false).find(c.says), std::string::npos) << r.Text(false);
        // A file that gives no data still yields a report: the reason and an empty record stand
        // side by side.
        EXPECT_NE(r.Text(false).find("no matches recorded yet"), std::string::npos);
        EXPECT_NE(r.Json().find(c.says), std::string::npos);
        s.Close();
        if (c.bytes.empty()) {
            // Opening for reading must not leave a new file behind where there was none.
            EXPECT_FALSE(fs::exists(db));
        } else {
            EXPECT_EQ(ReadBytes(db), c.bytes);
        }
    }
    // A newer game's file: named as such, and left as it was.
    TempDir dir;
    std::string db = dir.File("social.db");
    WriteNineDarter(db);
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        // SQLite keeps user_version in the file header, so this changes the stamp and leaves the
        // tables and rows as the store wrote them.
        sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // Read after the stamp is changed, so the later comparison is with the file as the store finds
    // it.
    std::vector<uint8_t> before = ReadBytes(db);
    ScoreStore s;
    s.OpenForReading(db);
    StatsReport r = StatsReport::From(s, GameScoreGrid());
    EXPECT_NE(r.Text(false).find("from a newer version of the game (schema 99)"), std::string::npos)
        << r.Text(false);
    s.Close();
    EXPECT_EQ(ReadBytes(db), before);
    Log::SetQuiet(false);
}
