/*
 * Stores leaderboard scores, achievement progress, finished matches and per-dart statistics
 * through SQLite. Open decides where a run keeps them: Inspect classifies the file, and the answer
 * leads to that file, to a new one after the old is renamed, or to an empty in-memory database
 * with the same tables, so reports and queries use the same SQL in each case. A report runs Begin,
 * its inserts, then Commit, or Rollback on failure. They share db_ and state_, and Begin may
 * replace both, so a statement has to be prepared after Begin and not kept across it.
 */
#include "services/score_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace darts {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalizes itself; every value goes in through a bound parameter.
class Stmt {
public:
    // A failed prepare leaves s_ null. The binds then do nothing and Step answers with the
    // connection's error code, so callers need to test only what Step returns.
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (db_ && sqlite3_prepare_v2(db_, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool Ok() const { return s_ != nullptr; }
    Stmt& Text(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary string may
        // be passed. Parameters count from 1, while the columns read below count from 0.
        if (s_) sqlite3_bind_text(s_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Int(int i, int64_t v) {
        if (s_) sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Stmt& Real(int i, double v) {
        if (s_) sqlite3_bind_double(s_, i, v);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return s_ ? sqlite3_step(s_) : (db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE); }
    // Column values exist only while the last Step answered SQLITE_ROW, which the callers check
    // first. SQL NULL reads as 0 here and as an empty string in ColText, so where NULL matters the
    // query must select that test as a column of its own, as StatDarts does.
    int64_t ColInt(int c) const { return sqlite3_column_int64(s_, c); }
    double ColReal(int c) const { return sqlite3_column_double(s_, c); }
    std::string ColText(int c) const {
        const unsigned char* t = sqlite3_column_text(s_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// OpenFile turns on extended result codes, which carry the primary code in the low byte.
// SQLITE_BUSY_RECOVERY, for example, is 261, and 261 & 0xff is 5, SQLITE_BUSY; a plain comparison
// would miss it.
bool IsLockError(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

ScoreStore::ScoreStore() = default;

ScoreStore::~ScoreStore() {
    Close();
}

// Row stamps and aside names both take their time from here, so a clock set from outside governs
// them together.
int64_t ScoreStore::Now() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string ScoreStore::AsideName(const std::string& path, int64_t at) {
    std::time_t t = std::time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + ".bad-" + stamp;
}

// sqlite3_close refuses while a statement is still unfinalized, so no Stmt may be alive at this
// point. A repeated call finds db_ null and does nothing more; status_ and renamedTo_ keep their
// text until the next open.
void ScoreStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    state_ = State::Closed;
}

// Only success or failure is returned. The error code stays on the connection, where Begin reads
// it with sqlite3_errcode right after the call.
bool ScoreStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

// BEGIN IMMEDIATE asks for the write lock at once, so a lock held elsewhere shows here and not
// halfway through a report. state_ is still Closed while Open works, so a lock met then just
// returns false and Open chooses the fallback itself. Once a file is in use, a lock moves the run
// to memory and the report goes on there.
bool ScoreStore::Begin() {
    if (!db_) return false;
    if (Exec("BEGIN IMMEDIATE")) return true;
    bool onFile =
        state_ == State::Opened || state_ == State::Created || state_ == State::RenamedAside;
    if (!onFile || !IsLockError(sqlite3_errcode(db_))) return false;
    // Another program took the file while we ran: what follows is kept, in memory.
    OpenMemory(FileName(path_) + " became locked by another program; left as it is, and the " +
               "rest of this run keeps its scores and achievements in memory only");
    Log::Error(status_);
    return Exec("BEGIN IMMEDIATE");
}

bool ScoreStore::Commit() {
    if (Exec("COMMIT")) return true;
    // A COMMIT refused because of a lock leaves the transaction open, and the next BEGIN would
    // then fail, so it is ended here.
    Rollback();
    return false;
}

void ScoreStore::Rollback() {
    // Some errors, such as a full disk, make SQLite roll back by itself. Autocommit is then on
    // again and a second ROLLBACK would only be an error.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

bool ScoreStore::OpenFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well. Success here says little about the content, since SQLite reads the file only when
        // the first statement needs it; judging it is left to Inspect.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Long enough to ride out a reader's moment, short enough never to stall a frame badly.
    sqlite3_busy_timeout(db_, 200);
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

// Drops the current connection first, so the file is released before the run goes on without it.
// The line is only stored in status_; logging is up to the caller, and Open also replaces the
// Memory state with Newer where that applies.
void ScoreStore::OpenMemory(std::string why) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    CreateSchema();
    state_ = State::Memory;
    status_ = std::move(why);
}

// Sorts the file into one of the five Check values and fills why for Bad and Newer. Locks are told
// apart from damage at the steps that read through SQLite, because Open renames a Bad file and
// must not do that to one that is merely busy. The statements here are finalized before the
// return, which lets the caller close the connection.
ScoreStore::Check ScoreStore::Inspect(std::string& why) {
    // Look at the bytes first, so a short or foreign file gets a plain reason.
    std::error_code ec;
    auto size = fs::file_size(path_, ec);
    if (ec || size == 0) return Check::Fresh;
    // An SQLite file begins with a 100-byte header, so anything shorter but not empty cannot be
    // one.
    if (size < 100) {
        why = "too short to be a database (" + std::to_string(size) + " bytes)";
        return Check::Bad;
    }
    {
        char head[16] = {};
        std::ifstream in(path_, std::ios::binary);
        in.read(head, 16);
        // The text has 15 characters and its terminating zero is the 16th byte, which is part of
        // the signature too. head starts zeroed, so a failed read does not match.
        if (std::memcmp(head, "SQLite format 3", 16) != 0) {
            why = "not a database file";
            return Check::Bad;
        }
    }
    int64_t appId = 0, version = 0, tables = 0;
    struct Ask {
        const char* sql;
        int64_t* out;
    } asks[] = {{"PRAGMA application_id", &appId},
                {"PRAGMA user_version", &version},
                {"SELECT count(*) FROM sqlite_master", &tables}};
    for (const Ask& a : asks) {
        Stmt s(db_, a.sql);
        int rc = s.Step();
        if (IsLockError(rc)) return Check::Locked;
        if (rc != SQLITE_ROW) {
            int primary = rc & 0xff;
            why = primary == SQLITE_NOTADB ? "not a database file"
                  : primary == SQLITE_CORRUPT
                      ? std::string("damaged (") + sqlite3_errstr(rc) + ")"
                      : std::string("unreadable (") + sqlite3_errstr(rc) + ")";
            return Check::Bad;
        }
        *a.out = s.ColInt(0);
    }
    {
        // quick_check answers with the single row "ok" for a sound file and otherwise with
        // descriptions of problems, of which the first becomes the reason.
        Stmt s(db_, "PRAGMA quick_check");
        int rc = s.Step();
        if (IsLockError(rc)) return Check::Locked;
        std::string verdict = rc == SQLITE_ROW ? s.ColText(0) : sqlite3_errstr(rc);
        if (verdict != "ok") {
            why = "damaged (" + verdict + ")";
            return Check::Bad;
        }
    }
    // A valid database with no mark, no version and no tables belongs to nobody yet, so it is set
    // up like an empty file. The order below matters: a version number means something only once
    // the application id is ours, and a newer file is recognised before its tables are compared
    // with the ones known here.
    if (appId == 0 && version == 0 && tables == 0) return Check::Fresh;
    if (appId != kApplicationId) {
        why = "another program's database";
        return Check::Bad;
    }
    if (version > kSchemaVersion) {
        why = "from a newer version of the game (schema " + std::to_string(version) + ")";
        return Check::Newer;
    }
    openedVersion_ = int(version);
    // Our file with every table in place? A missing one means someone else changed it.
    Stmt s(db_,
           "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
           "('scores','progress','matches')");
    // Only the three tables of the older schema are required. The statistics tables may still be
    // absent in an older file, as Migrate is what adds them.
    if (s.Step() != SQLITE_ROW || s.ColInt(0) != 3) {
        why = "damaged (tables missing)";
        return Check::Bad;
    }
    return Check::Good;
}

// The statistics tables; IF NOT EXISTS so a new file and a migrated one share the text.
const char* const kStatsSchema =
    "CREATE TABLE IF NOT EXISTS stat_matches(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, "
    "stage TEXT NOT NULL, opponent TEXT NOT NULL, rules TEXT NOT NULL, result TEXT NOT NULL, "
    "start INTEGER NOT NULL, player_total INTEGER NOT NULL, enemy_total INTEGER NOT NULL, "
    "darts_used INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS stat_darts(id INTEGER PRIMARY KEY, match_id INTEGER NOT NULL "
    "REFERENCES stat_matches(id), player INTEGER NOT NULL, round INTEGER NOT NULL, "
    "dart INTEGER NOT NULL, aim_x REAL, aim_y REAL, land_x REAL NOT NULL, "
    "land_y REAL NOT NULL, tag TEXT NOT NULL, score INTEGER NOT NULL, "
    "before INTEGER NOT NULL, bust INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS stat_darts_match ON stat_darts(match_id, player);";

// A file at version 1 gets the statistics tables and then version 2. user_version is part of the
// transaction, so after a failure the file still reads as version 1 and the next Open tries again.
bool ScoreStore::Migrate(int64_t from) {
    if (from >= kSchemaVersion) return true;
    // Every older file keeps its rows; the new tables and the version move in one step.
    if (!Begin()) return false;
    bool ok = Exec(kStatsSchema) &&
              Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (!ok) {
        Rollback();
        return false;
    }
    if (!Commit()) return false;
    Log::Info(FileName(path_) + " moved from schema " + std::to_string(from) + " to " +
              std::to_string(kSchemaVersion) + ", its rows kept");
    return true;
}

// Serves new files and the memory database alike. The tables, the application id and the version
// commit together, so a run killed midway leaves a file that Inspect still finds Fresh, not one
// with some tables missing.
bool ScoreStore::CreateSchema() {
    if (!Begin()) return false;
    bool ok = Exec(
                  "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, board TEXT NOT NULL, "
                  "value INTEGER NOT NULL, at INTEGER NOT NULL);"
                  "CREATE INDEX IF NOT EXISTS scores_board ON scores(board, value);"
                  "CREATE TABLE IF NOT EXISTS progress(achievement TEXT PRIMARY KEY, "
                  "percent REAL NOT NULL, at INTEGER NOT NULL);"
                  "CREATE TABLE IF NOT EXISTS matches(id INTEGER PRIMARY KEY, stage TEXT NOT NULL, "
                  "won INTEGER NOT NULL, at INTEGER NOT NULL);") &&
              Exec(kStatsSchema) &&
              Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
              Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

// The caller closes the database first. On success the original path is free for a new file and to
// holds the name the old one got; if the main rename fails, the file stays where it was and false
// is returned.
bool ScoreStore::MoveAside(std::string& to) {
    to = AsideName(path_, Now());
    // Two bad files in one second keep both.
    for (int n = 2; fs::exists(to); ++n) to = AsideName(path_, Now()) + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, to, ec);
    if (ec) return false;
    // A journal left by the bad file must not be played into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, to + suffix, ec);
    }
    return true;
}

// Ends with one of three outcomes: the file in use, a new file after a rename, or memory. state_
// is set last on the paths that use a file, which keeps Begin from switching to memory on its own
// while the checks run.
void ScoreStore::Open(const std::string& path) {
    Close();
    path_ = path;
    openedVersion_ = 0;
    status_.clear();
    renamedTo_.clear();
    if (path.empty()) {
        OpenMemory("no data folder: this run keeps its scores and achievements in memory only");
        Log::Error(status_);
        return;
    }
    const std::string name = FileName(path);
    // Asked before OpenFile, which may create the file. It later separates "was empty and is set
    // up anew" from "created" in the status line.
    bool existed = fs::exists(path);
    if (!OpenFile(path)) {
        OpenMemory(name +
                   " cannot be opened: this run keeps its scores and achievements in "
                   "memory only");
        Log::Error(status_);
        return;
    }
    std::string why;
    Check check = Inspect(why);
    if (check == Check::Newer) {
        // A later game may read it again: never move or change it, keep this run in memory.
        OpenMemory(name + " is " + why + "; left as it is, and this run keeps its scores, " +
                   "achievements and statistics in memory only");
        state_ = State::Newer;
        Log::Error(status_);
        return;
    }
    if (check == Check::Bad) {
        // The connection has to go before the rename, or it would stay attached to the file that
        // was moved.
        sqlite3_close(db_);
        db_ = nullptr;
        std::string to;
        if (!MoveAside(to)) {
            OpenMemory(name + " is " + why + " and cannot be moved aside: this run keeps its " +
                       "scores and achievements in memory only");
            Log::Error(status_);
            return;
        }
        renamedTo_ = to;
        if (!OpenFile(path) || !CreateSchema()) {
            OpenMemory(name +
                       " could not be made anew: this run keeps its scores and "
                       "achievements in memory only");
            Log::Error(status_);
            return;
        }
        // Has a commit wait until its data has reached the disk. The setting belongs to the
        // connection and is not stored in the file, so each path that keeps a file open sets it,
        // outside any transaction.
        Exec("PRAGMA synchronous=FULL");
        state_ = State::RenamedAside;
        status_ =
            name + " is " + why + "; kept as " + FileName(to) + ", and the boards start empty";
        Log::Error(status_);
        return;
    }
    if (check == Check::Fresh && !CreateSchema()) {
        // The only way a fresh file refuses its tables is a lock someone else holds.
        check = Check::Locked;
    }
    if (check == Check::Locked) {
        OpenMemory(name + " is locked by another program; left as it is, and this run keeps " +
                   "its scores and achievements in memory only");
        Log::Error(status_);
        return;
    }
    // A reader may share the file with us, but a writer would take every report.
    if (check == Check::Good && !(Exec("BEGIN IMMEDIATE") && Exec("COMMIT"))) {
        OpenMemory(name + " is locked by another program; left as it is, and this run keeps " +
                   "its scores and achievements in memory only");
        Log::Error(status_);
        return;
    }
    Exec("PRAGMA synchronous=FULL");
    if (check == Check::Good && !Migrate(openedVersion_)) {
        OpenMemory(name + " could not be brought to schema " + std::to_string(kSchemaVersion) +
                   "; left as it is, and this run keeps its reports in memory only");
        Log::Error(status_);
        return;
    }
    state_ = check == Check::Fresh ? State::Created : State::Opened;
    if (state_ == State::Created) {
        status_ = existed ? name + " was empty and is set up anew" : name + " created";
        Log::Info(status_);
    }
}

// Read-only counterpart of Open: Inspect gives the same verdicts, but no answer leads to a change
// on disk. It does not log either; the reason is left in status_ for the caller to show.
void ScoreStore::OpenForReading(const std::string& path) {
    Close();
    path_ = path;
    openedVersion_ = 0;
    status_.clear();
    renamedTo_.clear();
    const std::string name = FileName(path);
    // An empty database with the full set of tables lets the queries run as usual and return no
    // rows.
    auto empty = [&](std::string why) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        CreateSchema();
        state_ = State::Memory;
        status_ = std::move(why);
    };
    if (path.empty() || !fs::exists(path)) {
        empty("no statistics yet: " + (path.empty() ? std::string("no data folder") : path) +
              " does not exist");
        return;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        empty(name + " cannot be opened: no statistics can be read from it");
        return;
    }
    sqlite3_busy_timeout(db_, 200);
    std::string why;
    switch (Inspect(why)) {
        case Check::Good:
            // An older file stays as it is here. If it has no statistics tables, preparing those
            // queries fails, Step never answers SQLITE_ROW, and StatMatches and StatDarts return
            // empty lists.
            state_ = State::Opened;
            return;
        case Check::Fresh:
            empty(name + " is empty: no statistics yet");
            return;
        case Check::Locked:
            empty(name + " is locked by another program: no statistics can be read now");
            return;
        case Check::Bad:
        case Check::Newer:
            empty(name + " is " + why + ": no statistics can be read from it (left as it is)");
            return;
    }
}

bool ScoreStore::AddScore(const std::string& board, int64_t value) {
    if (!Begin()) {
        Log::Error("score not stored: the score file is busy");
        return false;
    }
    Stmt s(db_, "INSERT INTO scores(board, value, at) VALUES(?1, ?2, ?3)");
    if (s.Text(1, board).Int(2, value).Int(3, Now()).Step() != SQLITE_DONE) {
        Rollback();
        Log::Error(std::string("score not stored: ") + sqlite3_errmsg(db_));
        return false;
    }
    return Commit();
}

// A report of 130 is stored as 100. With 60 stored, a report of 40 fails the WHERE condition, so
// the row and its time stay unchanged, the statement still ends in SQLITE_DONE, and the read after
// the commit returns 60. The caller thus learns the standing value, not the one it sent.
double ScoreStore::SetProgress(const std::string& achievement, double percent) {
    percent = std::clamp(percent, 0.0, 100.0);
    if (!Begin()) {
        Log::Error("progress not stored: the score file is busy");
        return -1;
    }
    // Progress never goes back: the stored value only ever rises.
    Stmt s(db_,
           "INSERT INTO progress(achievement, percent, at) VALUES(?1, ?2, ?3) "
           "ON CONFLICT(achievement) DO UPDATE SET percent=excluded.percent, at=excluded.at "
           "WHERE excluded.percent > progress.percent");
    if (s.Text(1, achievement).Real(2, percent).Int(3, Now()).Step() != SQLITE_DONE) {
        Rollback();
        Log::Error(std::string("progress not stored: ") + sqlite3_errmsg(db_));
        return -1;
    }
    if (!Commit()) return -1;
    return Progress(achievement);
}

bool ScoreStore::AddMatch(const std::string& stage, bool won) {
    if (!Begin()) {
        Log::Error("match not stored: the score file is busy");
        return false;
    }
    Stmt s(db_, "INSERT INTO matches(stage, won, at) VALUES(?1, ?2, ?3)");
    if (s.Text(1, stage).Int(2, won ? 1 : 0).Int(3, Now()).Step() != SQLITE_DONE) {
        Rollback();
        Log::Error(std::string("match not stored: ") + sqlite3_errmsg(db_));
        return false;
    }
    return Commit();
}

// For 18, 15 and 15 darts with FewerRanksHigher, the two 15s come first, the earlier one ahead; id
// settles results from the same second. SQLite takes a negative limit as no limit.
std::vector<ScoreStore::ScoreRow> ScoreStore::Best(const std::string& board, Order order,
                                                   int limit) const {
    std::vector<ScoreRow> out;
    const char* sql = order == Order::FewerRanksHigher
                          ? "SELECT value, at FROM scores WHERE board=?1 ORDER BY value ASC, "
                            "at ASC, id ASC LIMIT ?2"
                          : "SELECT value, at FROM scores WHERE board=?1 ORDER BY value DESC, "
                            "at ASC, id ASC LIMIT ?2";
    Stmt s(db_, sql);
    s.Text(1, board).Int(2, limit);
    while (s.Step() == SQLITE_ROW) out.push_back({s.ColInt(0), s.ColInt(1)});
    return out;
}

// A failed query also gives 0, the same answer as an achievement without a row.
double ScoreStore::Progress(const std::string& achievement) const {
    Stmt s(db_, "SELECT percent FROM progress WHERE achievement=?1");
    s.Text(1, achievement);
    return s.Step() == SQLITE_ROW ? s.ColReal(0) : 0;
}

int ScoreStore::FinishedMatches() const {
    Stmt s(db_, "SELECT count(*) FROM matches");
    return s.Step() == SQLITE_ROW ? int(s.ColInt(0)) : 0;
}

// DISTINCT makes three wins on one stage count as one entry.
std::vector<std::string> ScoreStore::WonStages() const {
    std::vector<std::string> out;
    Stmt s(db_, "SELECT DISTINCT stage FROM matches WHERE won=1 ORDER BY stage");
    while (s.Step() == SQLITE_ROW) out.push_back(s.ColText(0));
    return out;
}

}  // namespace darts

namespace darts {

// Stores the match row first, since the darts refer to its id, and commits only after the last
// dart, so a failure on any dart also takes back the match. The id in m is ignored, as SQLite
// assigns it.
bool ScoreStore::AddStatMatch(const StatMatch& m, const std::vector<StatDart>& darts,
                              int64_t* idOut) {
    if (!Begin()) {
        Log::Error("match statistics not stored: the score file is busy");
        return false;
    }
    auto fail = [&](const char* what) {
        // The message is read before Rollback, because a successful ROLLBACK would replace it on
        // the connection.
        Log::Error(std::string("match statistics not stored (") + what +
                   "): " + sqlite3_errmsg(db_));
        Rollback();
        return false;
    };
    {
        Stmt s(db_,
               "INSERT INTO stat_matches(at, stage, opponent, rules, result, start, "
               "player_total, enemy_total, darts_used) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9)");
        s.Int(1, m.at ? m.at : Now())
            .Text(2, m.stage)
            .Text(3, m.opponent)
            .Text(4, m.rules)
            .Text(5, m.result)
            .Int(6, m.start)
            .Int(7, m.playerTotal)
            .Int(8, m.enemyTotal)
            .Int(9, m.dartsUsed);
        if (s.Step() != SQLITE_DONE) return fail("match");
    }
    // Has to be read before the loop: each dart inserted below changes the last row id.
    int64_t id = sqlite3_last_insert_rowid(db_);
    for (const StatDart& d : darts) {
        Stmt one(db_,
                 "INSERT INTO stat_darts(match_id, player, round, dart, aim_x, aim_y, land_x, "
                 "land_y, tag, score, before, bust) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,"
                 "?12)");
        one.Int(1, id).Int(2, d.player).Int(3, d.round).Int(4, d.dart);
        // Without an aim, parameters 5 and 6 stay unbound and are stored as NULL.
        if (d.hasAim) one.Real(5, d.aimX).Real(6, d.aimY);
        one.Real(7, d.landX).Real(8, d.landY).Text(9, d.tag).Int(10, d.score).Int(11, d.before);
        one.Int(12, d.bust);
        if (one.Step() != SQLITE_DONE) return fail("dart");
    }
    if (!Commit()) return false;
    // Written only after the commit, so on failure the caller's variable keeps its old value.
    if (idOut) *idOut = id;
    return true;
}

// Columns are read by position, so the order in the SELECT and the indexes below must change
// together.
std::vector<ScoreStore::StatMatch> ScoreStore::StatMatches() const {
    std::vector<StatMatch> out;
    Stmt s(db_,
           "SELECT id, at, stage, opponent, rules, result, start, player_total, enemy_total, "
           "darts_used FROM stat_matches ORDER BY id");
    while (s.Step() == SQLITE_ROW) {
        StatMatch m;
        m.id = s.ColInt(0);
        m.at = s.ColInt(1);
        m.stage = s.ColText(2);
        m.opponent = s.ColText(3);
        m.rules = s.ColText(4);
        m.result = s.ColText(5);
        m.start = int(s.ColInt(6));
        m.playerTotal = int(s.ColInt(7));
        m.enemyTotal = int(s.ColInt(8));
        m.dartsUsed = int(s.ColInt(9));
        out.push_back(std::move(m));
    }
    return out;
}

// Ids given out by SQLite start at 1, which leaves matchId 0 free to mean all matches. Insertion
// order is throwing order within a match as long as AddStatMatch receives its darts that way.
std::vector<ScoreStore::StatDart> ScoreStore::StatDarts(int64_t matchId, bool player) const {
    std::vector<StatDart> out;
    Stmt s(db_,
           "SELECT player, round, dart, aim_x, aim_y, land_x, land_y, tag, score, before, bust, "
           "aim_x IS NOT NULL FROM stat_darts WHERE (?1=0 OR match_id=?1) AND player=?2 "
           "ORDER BY id");
    s.Int(1, matchId).Int(2, player);
    while (s.Step() == SQLITE_ROW) {
        StatDart d;
        d.player = s.ColInt(0) != 0;
        d.round = int(s.ColInt(1));
        d.dart = int(s.ColInt(2));
        d.aimX = s.ColReal(3);
        d.aimY = s.ColReal(4);
        d.landX = s.ColReal(5);
        d.landY = s.ColReal(6);
        d.tag = s.ColText(7);
        d.score = int(s.ColInt(8));
        d.before = int(s.ColInt(9));
        d.bust = s.ColInt(10) != 0;
        // Taken from the IS NOT NULL column, because a missing aim reads as 0, 0 above and that is
        // also a real aim at the centre.
        d.hasAim = s.ColInt(11) != 0;
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace darts
