#pragma once
// The local social service's storage: leaderboard results, achievement progress and the
// finished matches that progress is counted from, in one SQLite file. Every write is one
// transaction on a synchronous journal, so a kill at any moment loses at most the write in
// flight. A file it cannot trust is renamed aside, never deleted; a file another program holds
// locked is left alone and the run keeps its reports in memory. No engine needed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace darts {

class ScoreStore {
public:
    // Our files carry this in the header ("DRTS"), so another program's database is known.
    static constexpr int32_t kApplicationId = 0x44525453;
    static constexpr int kSchemaVersion = 2;

    // Which way a board ranks.
    enum class Order { FewerRanksHigher, MoreRanksHigher };

    // How the last Open went.
    enum class State {
        Closed,
        Opened,        // an existing file of ours
        Created,       // a new file (none was there, or it was empty)
        RenamedAside,  // the file was unusable, moved aside, and a new one made
        Memory,        // reports live in memory only for this run (see StatusLine)
        Newer,         // a newer game's file, left untouched; this run keeps to memory
    };

    // One dart of the statistics, either side's.
    struct StatDart {
        bool player = true;
        int round = 0;                                    // 0-based round of the match
        int dart = 0;                                     // 0-based dart of the side's turn
        double aimX = 0, aimY = 0, landX = 0, landY = 0;  // board millimetres from the centre
        bool hasAim = true;
        std::string tag;
        int score = 0;
        int before = 0;  // the side's total before it
        bool bust = false;
    };
    // One finished or retired match of the statistics.
    struct StatMatch {
        int64_t id = 0;
        int64_t at = 0;                       // seconds since 1970, UTC; 0 takes the clock
        std::string stage, opponent, rules;   // rules "ZeroOne" or "BlackJack"
        std::string result;                   // "Win", "Lose", "Draw" or "Retired"
        int start = 0;                        // zero-one starting total
        int playerTotal = 0, enemyTotal = 0;  // final totals or game points
        int dartsUsed = 0;                    // the player's darts
    };

    struct ScoreRow {
        int64_t value = 0;
        int64_t at = 0;  // seconds since 1970, UTC
    };

    ScoreStore();
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Seconds since 1970; the wall clock unless a test sets another.
    std::function<int64_t()> clock;

    // Opens or creates the file at path; an empty path keeps everything in memory. Always
    // leaves a usable store; what happened is in GetState() and StatusLine().
    void Open(const std::string& path);
    // Opens the file only to read it, as the statistics report does: nothing is created,
    // migrated or moved aside; a file it cannot read leaves an empty store and a StatusLine.
    void OpenForReading(const std::string& path);
    void Close();
    State GetState() const { return state_; }
    bool InMemory() const { return state_ == State::Memory || state_ == State::Newer; }
    // One clear line about what Open did (empty when it simply opened the file).
    const std::string& StatusLine() const { return status_; }
    // Where an unusable file was moved, when it was.
    const std::string& RenamedTo() const { return renamedTo_; }

    // --- Reports: each one transaction; false (and a log line) when it did not commit ---
    bool AddScore(const std::string& board, int64_t value);
    // Keeps the highest progress ever reported (0..100); answers the stored value, or -1.
    double SetProgress(const std::string& achievement, double percent);
    // A finished match: the stage's scene name and whether the player won.
    bool AddMatch(const std::string& stage, bool won);

    // A match and all its darts, in one transaction; false when it did not commit.
    bool AddStatMatch(const StatMatch& match, const std::vector<StatDart>& darts,
                      int64_t* id = nullptr);

    // --- Queries ---
    // Every stored statistics match, oldest first.
    std::vector<StatMatch> StatMatches() const;
    // The darts of one match, or of every match (matchId 0), of one side, in order.
    std::vector<StatDart> StatDarts(int64_t matchId, bool player) const;
    // The version the file had when it was opened (older ones are migrated).
    int OpenedVersion() const { return openedVersion_; }
    // The best results of a board, best first; a tie goes to the earlier result.
    std::vector<ScoreRow> Best(const std::string& board, Order order, int limit) const;
    // 0 when nothing was reported.
    double Progress(const std::string& achievement) const;
    int FinishedMatches() const;
    // Scene names of every stage won at least once.
    std::vector<std::string> WonStages() const;

    // "social.db.bad-YYYYMMDD-HHMMSS" for a file moved aside at that moment (local time).
    static std::string AsideName(const std::string& path, int64_t at);

private:
    enum class Check { Good, Fresh, Locked, Bad, Newer };
    Check Inspect(std::string& why);
    bool CreateSchema();
    bool Migrate(int64_t from);
    bool OpenFile(const std::string& path);
    void OpenMemory(std::string why);
    bool MoveAside(std::string& to);
    bool Exec(const char* sql);
    bool Begin();
    bool Commit();
    void Rollback();
    int64_t Now() const;

    sqlite3* db_ = nullptr;
    std::string path_;
    State state_ = State::Closed;
    std::string status_;
    std::string renamedTo_;
    int openedVersion_ = 0;
};

}  // namespace darts
