#include "services/score_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>

#include "core/core_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

using Order = ScoreStore::Order;
using State = ScoreStore::State;

// A store on a fresh folder with a clock the test moves.
class ScoreStoreTest : public ::testing::Test {
protected:
    ScoreStoreTest() { Log::SetQuiet(true); }
    ~ScoreStoreTest() override { Log::SetQuiet(false); }
    std::string Db() const { return dir.File("social.db"); }
    void Open(ScoreStore& s) {
        s.clock = [this] { return now; };
        s.Open(Db());
    }
    TempDir dir;
    int64_t now = 1798848000;  // 2027-01-01 UTC
};

// Raw SQL on a file, outside the store, as another program would.
void RawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<int64_t> Values(const std::vector<ScoreStore::ScoreRow>& rows) {
    std::vector<int64_t> out;
    for (const auto& r : rows) out.push_back(r.value);
    return out;
}

}  // namespace

TEST_F(ScoreStoreTest, ResultsProgressAndMatchesSurviveReopeningInEachBoardsOrder) {
    {
        ScoreStore s;
        Open(s);
        EXPECT_EQ(s.GetState(), State::Created);
        for (int64_t v : {30, 18, 24, 18}) {
            now += 60;
            ASSERT_TRUE(s.AddScore("zo", v));
        }
        ASSERT_TRUE(s.AddScore("bj", 2));
        ASSERT_TRUE(s.AddScore("bj", 9));
        ASSERT_TRUE(s.AddScore("bj", 5));
        // Progress only rises, whatever is reported after.
        EXPECT_DOUBLE_EQ(s.SetProgress("ach.a", 33.3), 33.3);
        EXPECT_DOUBLE_EQ(s.SetProgress("ach.a", 10), 33.3);
        EXPECT_DOUBLE_EQ(s.SetProgress("ach.b", 250), 100);
        ASSERT_TRUE(s.AddMatch("ZeroOne1", true));
        ASSERT_TRUE(s.AddMatch("ZeroOne1", true));
        ASSERT_TRUE(s.AddMatch("BlackJack2_21", false));
    }
    ScoreStore s;
    Open(s);
    EXPECT_EQ(s.GetState(), State::Opened);
    EXPECT_TRUE(s.StatusLine().empty());
    auto zo = s.Best("zo", Order::FewerRanksHigher, 10);
    EXPECT_EQ(Values(zo), (std::vector<int64_t>{18, 18, 24, 30}));
    // The earlier of two equal results ranks first, and each keeps its date.
    EXPECT_EQ(zo[0].at, 1798848000 + 120);
    EXPECT_EQ(zo[1].at, 1798848000 + 240);
    EXPECT_EQ(Values(s.Best("bj", Order::MoreRanksHigher, 2)), (std::vector<int64_t>{9, 5}));
    EXPECT_TRUE(s.Best("none", Order::MoreRanksHigher, 5).empty());
    EXPECT_DOUBLE_EQ(s.Progress("ach.a"), 33.3);
    EXPECT_DOUBLE_EQ(s.Progress("ach.b"), 100);
    EXPECT_DOUBLE_EQ(s.Progress("never"), 0);
    EXPECT_EQ(s.FinishedMatches(), 3);
    EXPECT_EQ(s.WonStages(), std::vector<std::string>{"ZeroOne1"});
}

TEST_F(ScoreStoreTest, FileCarriesOurMarkAndItsSchemaVersion) {
    ScoreStore s;
    Open(s);
    ASSERT_TRUE(s.AddScore("zo", 1));
    s.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    auto ask = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(ask("PRAGMA user_version"), ScoreStore::kSchemaVersion);
    EXPECT_EQ(ask("PRAGMA application_id"), ScoreStore::kApplicationId);
    sqlite3_close(db);
}

TEST_F(ScoreStoreTest, ABoardNameIsDataNeverSql) {
    ScoreStore s;
    Open(s);
    const std::string evil = "x'); DROP TABLE scores; --";
    ASSERT_TRUE(s.AddScore(evil, 7));
    EXPECT_EQ(Values(s.Best(evil, Order::MoreRanksHigher, 3)), std::vector<int64_t>{7});
    ASSERT_TRUE(s.AddScore("zo", 3));
    EXPECT_EQ(Values(s.Best("zo", Order::MoreRanksHigher, 3)), std::vector<int64_t>{3});
}

// Every kind of file the store cannot trust (a newer game's file is left in place instead,
// see stats_store_test.cpp): logged, kept aside under a dated name, never
// deleted, and the boards start empty in a new file. The save files beside it are untouched.
TEST_F(ScoreStoreTest, UnusableFilesAreRenamedAsideAndTheBoardsStartEmpty) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        const char* reason;  // in the log line
    };
    // A file of ours with a few pages of results, filled in one go.
    auto goodFile = [](const std::string& path) {
        ScoreStore s;
        s.Open(path);
        s.Close();
        RawSql(path,
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
               "INSERT INTO scores(board, value, at) SELECT 'board' || (i % 7), i, 0 FROM n");
    };
    std::vector<Case> cases = {
        {"short", [](const std::string& p) { WriteBytes(p, std::vector<uint8_t>(37, 'S')); },
         "too short"},
        {"garbage",
         [](const std::string& p) {
             std::vector<uint8_t> b(8192);
             for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 131 + 7);
             WriteBytes(p, b);
         },
         "not a database"},
        {"truncated",
         [&](const std::string& p) {
             goodFile(p);
             auto b = ReadBytes(p);
             b.resize(b.size() / 2 + 100);
             WriteBytes(p, b);
         },
         "damaged"},
        {"damaged",
         [&](const std::string& p) {
             goodFile(p);
             auto b = ReadBytes(p);
             // Scribble over the middle of the second page (a table's tree), header kept.
             for (size_t i = 4096 + 8; i < 4096 + 600; ++i) b[i] = uint8_t(0xA5 ^ i);
             WriteBytes(p, b);
         },
         "damaged"},
        {"foreign",
         [](const std::string& p) {
             RawSql(p, "CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES('stew');");
         },
         "another program"},
        {"tables gone",
         [&](const std::string& p) {
             goodFile(p);
             RawSql(p, "DROP TABLE matches");
         },
         "tables missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir folder;
        std::string db = folder.File("social.db");
        c.make(db);
        std::vector<uint8_t> before = ReadBytes(db);
        WriteBytes(folder.File("stage.dat"), std::vector<uint8_t>(120, 3));

        ScoreStore s;
        s.clock = [this] { return now; };
        s.Open(db);
        EXPECT_EQ(s.GetState(), State::RenamedAside) << s.StatusLine();
        EXPECT_NE(s.StatusLine().find(c.reason), std::string::npos) << s.StatusLine();
        EXPECT_EQ(s.RenamedTo(), ScoreStore::AsideName(db, now));
        EXPECT_NE(s.StatusLine().find(fs::path(s.RenamedTo()).filename().string()),
                  std::string::npos);
        EXPECT_EQ(ReadBytes(s.RenamedTo()), before) << "the unreadable file is kept as it was";
        EXPECT_TRUE(s.Best("board1", Order::MoreRanksHigher, 5).empty());
        ASSERT_TRUE(s.AddScore("board1", 5));
        s.Close();
        EXPECT_EQ(ReadBytes(folder.File("stage.dat")), std::vector<uint8_t>(120, 3));

        // The new file is a good one: the next start opens it as it is.
        ScoreStore again;
        again.Open(db);
        EXPECT_EQ(again.GetState(), State::Opened);
        EXPECT_EQ(Values(again.Best("board1", Order::MoreRanksHigher, 5)), std::vector<int64_t>{5});
    }
}

TEST_F(ScoreStoreTest, ASecondBadFileInTheSameSecondKeepsTheFirst) {
    WriteBytes(Db(), std::vector<uint8_t>(50, 1));
    ScoreStore a;
    Open(a);
    a.Close();
    WriteBytes(Db(), std::vector<uint8_t>(60, 2));
    ScoreStore b;
    Open(b);
    EXPECT_NE(a.RenamedTo(), b.RenamedTo());
    EXPECT_EQ(ReadBytes(a.RenamedTo()), std::vector<uint8_t>(50, 1));
    EXPECT_EQ(ReadBytes(b.RenamedTo()), std::vector<uint8_t>(60, 2));
}

TEST_F(ScoreStoreTest, AnEmptyFileIsSetUpInPlace) {
    WriteBytes(Db(), {});
    ScoreStore s;
    Open(s);
    EXPECT_EQ(s.GetState(), State::Created);
    EXPECT_TRUE(s.RenamedTo().empty());
    EXPECT_TRUE(s.AddScore("b", 1));
}

// Another program holding the file: it is left alone, this run keeps its reports in memory
// and says so, and what was stored is there once the lock is gone.
TEST_F(ScoreStoreTest, ALockedFileIsLeftAloneAndTheRunKeepsItsReportsInMemory) {
    {
        ScoreStore s;
        Open(s);
        ASSERT_TRUE(s.AddScore("zo", 21));
    }
    for (const char* lock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(lock);
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        auto before = ReadBytes(Db());

        ScoreStore s;
        Open(s);
        EXPECT_EQ(s.GetState(), State::Memory);
        EXPECT_NE(s.StatusLine().find("locked"), std::string::npos);
        EXPECT_NE(s.StatusLine().find("memory"), std::string::npos);
        ASSERT_TRUE(s.AddScore("zo", 15));
        EXPECT_EQ(Values(s.Best("zo", Order::FewerRanksHigher, 5)), std::vector<int64_t>{15});
        s.Close();
        EXPECT_EQ(ReadBytes(Db()), before);
        EXPECT_FALSE(fs::exists(ScoreStore::AsideName(Db(), now)));

        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        ScoreStore after;
        Open(after);
        EXPECT_EQ(after.GetState(), State::Opened);
        EXPECT_EQ(Values(after.Best("zo", Order::FewerRanksHigher, 5)), std::vector<int64_t>{21});
    }
}

TEST_F(ScoreStoreTest, NoDataFolderKeepsEverythingInMemory) {
    ScoreStore s;
    s.Open("");
    EXPECT_EQ(s.GetState(), State::Memory);
    EXPECT_TRUE(s.AddScore("b", 4));
    EXPECT_DOUBLE_EQ(s.SetProgress("a", 50), 50);
}

// A child process reporting as fast as it can is killed at random moments, several times
// over, on one file: the file always opens as good and holds every report the child saw
// committed, and at most the one in flight besides.
TEST_F(ScoreStoreTest, KilledMidReportTheFileStaysWholeAndKeepsEveryCommittedReport) {
    int64_t committed = 0;
    const int delaysMs[] = {3, 17, 1, 40, 9, 25};
    for (int round = 0; round < 6; ++round) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            ScoreStore s;
            s.Open(Db());
            int64_t next = int64_t(s.Best("kill", Order::MoreRanksHigher, 1 << 30).size());
            for (;; ++next) {
                if (!s.AddScore("kill", next) || s.SetProgress("p", double(next % 100)) < 0)
                    _exit(3);
                if (write(pipeFd[1], &next, sizeof next) != sizeof next) _exit(4);
            }
        }
        close(pipeFd[1]);
        // Wait for the child's first commit, then let it run a little and kill it.
        int64_t seen = -1, v = 0;
        if (read(pipeFd[0], &v, sizeof v) != ssize_t(sizeof v)) {
            int status = 0;
            waitpid(child, &status, 0);
            FAIL() << "the child never committed: " << status;
        }
        seen = v;
        usleep(useconds_t(delaysMs[round]) * 1000);
        kill(child, SIGKILL);
        while (read(pipeFd[0], &v, sizeof v) == ssize_t(sizeof v)) seen = v;
        close(pipeFd[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        ScoreStore s;
        Open(s);
        ASSERT_EQ(s.GetState(), State::Opened) << s.StatusLine();
        auto rows = s.Best("kill", Order::FewerRanksHigher, 1 << 30);
        std::set<int64_t> stored;
        for (const auto& r : rows) stored.insert(r.value);
        ASSERT_EQ(stored.size(), rows.size()) << "no report stored twice";
        // Every value the child saw committed is there, in one unbroken run from 0.
        ASSERT_GE(int64_t(rows.size()), seen + 1);
        ASSERT_LE(int64_t(rows.size()), seen + 2);
        EXPECT_EQ(*stored.rbegin(), int64_t(rows.size()) - 1);
        EXPECT_GE(int64_t(rows.size()), committed);
        committed = int64_t(rows.size());
    }
    EXPECT_FALSE(fs::exists(ScoreStore::AsideName(Db(), now)));
}
