// The statistics in social.db: a match and its darts in one transaction, both sides apart,
// an older file brought up to date with its rows kept, and a newer game's file left alone.
#include <sqlite3.h>

#include "core/core_fixture.h"
#include "services/score_store.h"

using namespace darts;
using namespace darts::test;

namespace {

using State = ScoreStore::State;

// Works on the file over a plain SQLite connection, so a test can shape it without ScoreStore
// taking part. The string may hold several statements, which sqlite3_exec runs in order until one
// fails.
void RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // EXPECT rather than ASSERT, so that after a failed statement the message is still freed and
    // the connection closed. SQLite allocates err, hence sqlite3_free, which accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

ScoreStore::StatDart Dart(bool player, int round, int dart, const char* tag, int score, int before,
                          bool bust = false) {
    ScoreStore::StatDart d;
    d.player = player, d.round = round, d.dart = dart, d.tag = tag, d.score = score;
    d.before = before, d.bust = bust;
    // Fixed positions that binary floating point holds exactly, so a test can ask for the same
    // landX back. hasAim is left at its default, which the reopening test expects to be true.
    d.aimX = 1.5, d.aimY = 103, d.landX = -2.25, d.landY = 101;
    return d;
}

// The file as the first released schema wrote it, with a result and a match in it.
void WriteVersion1(const std::string& path) {
    // There are no statistics tables here, and user_version=1 tells the store which schema it has
    // met. The score of 12 and the one won match are the rows the migration test looks for
    // afterwards.
    RawSql(path,
           "CREATE TABLE scores(id INTEGER PRIMARY KEY, board TEXT NOT NULL, value INTEGER NOT "
           "NULL, at INTEGER NOT NULL);"
           "CREATE INDEX scores_board ON scores(board, value);"
           "CREATE TABLE progress(achievement TEXT PRIMARY KEY, percent REAL NOT NULL, at "
           "INTEGER NOT NULL);"
           "CREATE TABLE matches(id INTEGER PRIMARY KEY, stage TEXT NOT NULL, won INTEGER NOT "
           "NULL, at INTEGER NOT NULL);"
           "INSERT INTO scores(board, value, at) VALUES('darts.board.zeroone1', 12, 5);"
           "INSERT INTO matches(stage, won, at) VALUES('ZeroOne1', 1, 5);"
           "PRAGMA application_id=1146246227; PRAGMA user_version=1;");
}

}  // namespace

TEST(StatsStore, AMatchAndItsDartsComeBackAfterReopeningWithTheSidesApart) {
    Log::SetQuiet(true);
    TempDir dir;
    std::string db = dir.File("social.db");
    {
        // This store ends with the block, so the second one below has to get its rows from the
        // file.
        ScoreStore s;
        s.Open(db);
        ScoreStore::StatMatch m;
        m.at = 1798848000, m.stage = "ZeroOne1", m.opponent = "Charlie", m.rules = "ZeroOne";
        m.result = "Win", m.start = 301, m.playerTotal = 0, m.enemyTotal = 120, m.dartsUsed = 3;
        // The third dart of the round with no second one stored. Its 241 left is 301 less the 60
        // of the first dart.
        ScoreStore::StatDart forced = Dart(true, 0, 2, "Wall", 0, 241);
        forced.hasAim = false;
        int64_t id = 0;
        ASSERT_TRUE(s.AddStatMatch(m,
                                   {Dart(true, 0, 0, "TripleScore20", 60, 301),
                                    Dart(false, 0, 0, "Score05", 5, 301), forced},
                                   &id));
        EXPECT_GT(id, 0);
    }
    ScoreStore s;
    s.Open(db);
    ASSERT_EQ(s.GetState(), State::Opened);
    auto matches = s.StatMatches();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].opponent, "Charlie");
    EXPECT_EQ(matches[0].result, "Win");
    EXPECT_EQ(matches[0].enemyTotal, 120);
    // The id was checked to be above 0, so 0 is not this match's own: the first call gets the
    // darts without naming a match, the second names it.
    auto mine = s.StatDarts(0, true), theirs = s.StatDarts(matches[0].id, false);
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(mine[0].tag, "TripleScore20");
    EXPECT_DOUBLE_EQ(mine[0].landX, -2.25);
    EXPECT_TRUE(mine[0].hasAim);
    EXPECT_FALSE(mine[1].hasAim);
    // The dart keeps the number it was stored with, 2, although it is the second of the player's
    // darts to come back.
    EXPECT_EQ(mine[1].dart, 2);
    EXPECT_EQ(theirs[0].tag, "Score05");
    Log::SetQuiet(false);
}

TEST(StatsStore, AnOlderFileIsMigratedInPlaceKeepingEveryRow) {
    Log::SetQuiet(true);
    TempDir dir;
    std::string db = dir.File("social.db");
    WriteVersion1(db);
    {
        ScoreStore s;
        s.Open(db);
        EXPECT_EQ(s.GetState(), State::Opened) << s.StatusLine();
        // OpenedVersion tells what the file was when opened, so it is still 1 here although the
        // store has already migrated it; the second opening below reports the current schema.
        EXPECT_EQ(s.OpenedVersion(), 1);
        // An empty name means the old file was not moved aside to make room for a new one.
        EXPECT_EQ(s.RenamedTo(), "");
        auto best = s.Best("darts.board.zeroone1", ScoreStore::Order::FewerRanksHigher, 5);
        ASSERT_EQ(best.size(), 1u);
        EXPECT_EQ(best[0].value, 12);
        EXPECT_EQ(s.FinishedMatches(), 1);
        // The old match counts as finished but has no statistics behind it, so it must not turn up
        // as a StatMatch.
        EXPECT_TRUE(s.StatMatches().empty());
        ScoreStore::StatMatch m;
        m.stage = "BlackJack1", m.opponent = "Bob", m.rules = "BlackJack", m.result = "Lose";
        // Storing a match now shows that the migration made tables that can be written to.
        ASSERT_TRUE(s.AddStatMatch(m, {Dart(true, 0, 0, "Score10", 10, 0)}));
    }
    ScoreStore s;
    s.Open(db);
    EXPECT_EQ(s.OpenedVersion(), ScoreStore::kSchemaVersion);
    EXPECT_EQ(s.StatMatches().size(), 1u);
    // Still 1: AddStatMatch above added a statistics match and left the count of finished matches
    // alone.
    EXPECT_EQ(s.FinishedMatches(), 1);
    Log::SetQuiet(false);
}

TEST(StatsStore, ANewerGamesFileIsLeftUntouchedAndTheRunKeepsToMemory) {
    Log::SetQuiet(true);
    TempDir dir;
    std::string db = dir.File("social.db");
    {
        ScoreStore s;
        s.Open(db);
        ScoreStore::StatMatch m;
        m.stage = "ZeroOne1", m.opponent = "Charlie", m.rules = "ZeroOne", m.result = "Win";
        ASSERT_TRUE(s.AddStatMatch(m, {}));
    }
    // One above the current schema is the smallest version that counts as newer. The file is
    // otherwise what this store writes, so the stamp alone decides the outcome.
    RawSql(db, "PRAGMA user_version=" + std::to_string(ScoreStore::kSchemaVersion + 1));
    std::vector<uint8_t> before = ReadBytes(db);
    ScoreStore s;
    s.Open(db);
    EXPECT_EQ(s.GetState(), State::Newer);
    EXPECT_TRUE(s.InMemory());
    EXPECT_NE(s.StatusLine().find("from a newer version of the game"), std::string::npos)
        << s.StatusLine();
    EXPECT_EQ(s.RenamedTo(), "");
    ScoreStore::StatMatch m;
    m.stage = "ZeroOne2", m.opponent = "Bob", m.rules = "ZeroOne", m.result = "Lose";
    // The match is accepted because the run goes on in memory; the byte comparison below shows
    // that none of it reached the file.
    EXPECT_TRUE(s.AddStatMatch(m, {}));
    s.Close();
    EXPECT_EQ(ReadBytes(db), before);
    EXPECT_FALSE(fs::exists(ScoreStore::AsideName(db, 0)));
    Log::SetQuiet(false);
}
