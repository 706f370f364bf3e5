/*
 * Connects the game to its local leaderboards, achievements and match statistics. OnCreate loads
 * the two tables and opens the store; LogIn then has to succeed before scores, progress or their
 * two screens do anything, while statistics need no login. A report is written to the store at
 * once, and its outcome comes back a frame later through the Answer sequence, which calls the
 * matching handler. Achievement progress is worked out from the matches in the store, so the
 * finished match is noted before the percentages are computed.
 */
#include "services/social_manager.h"

#include <algorithm>
#include <sstream>

#include "core/common.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "services/social_screens.h"

namespace darts {

namespace {

// Passed through StartSequence as a plain int and matched again in Answer.
enum AnswerKind { kAuth = 0, kScore = 1, kProgress = 2 };

// Words of a table line, with "#" starting a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    // Without a "#", find gives npos and substr keeps the whole line. A line holding only a
    // comment yields no words, which the parsers skip.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Empty parts are dropped, so "A,,B" gives A and B.
std::vector<std::string> SplitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

// --- AchievementInfo ---

const std::string& AchievementInfo::ID() const {
    return ID(Device::Platform());
}

const std::string& AchievementInfo::ID(PlatformKind p) const {
    return p == PlatformKind::Android ? id_Android : id;
}

// For a row that counts wins, have is the number of listed stages won at least once, so repeated
// wins on one stage add nothing. With 3 of 8 needed the result is 37.5, and 10 of 8 is held at
// 100. A row that needs nothing is complete from the start, which also avoids dividing by zero.
double AchievementInfo::Progress(int finishedMatches, const std::vector<std::string>& wonStages,
                                 const std::vector<std::string>& allStages) const {
    if (needed <= 0) return 100;
    int have = 0;
    if (counts == Counts::Matches) {
        have = finishedMatches;
    } else {
        const std::vector<std::string>& pool = stages.empty() ? allStages : stages;
        for (const std::string& s : pool)
            have += std::find(wonStages.begin(), wonStages.end(), s) != wonStages.end();
    }
    return std::min(100.0, 100.0 * have / needed);
}

// Expects seven words a line. A row with a wrong count, an unknown fifth word or a number that
// does not parse is logged with its line number and dropped whole, while the other rows are kept.
std::vector<AchievementInfo> AchievementInfo::Parse(std::string_view text) {
    std::vector<AchievementInfo> out;
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        AchievementInfo a;
        bool ok = w.size() == 7 && (w[4] == "matches" || w[4] == "wins");
        if (ok) {
            a.name = w[0];
            a.id = w[1] == "-" ? "" : w[1];
            a.id_Android = w[2] == "-" ? "" : w[2];
            a.counts = w[4] == "matches" ? Counts::Matches : Counts::Wins;
            // "*" leaves stages empty, which Progress takes to mean all stages.
            if (w[6] != "*") a.stages = SplitCommas(w[6]);
            try {
                a.num = std::stof(w[3]);
                a.needed = std::stoi(w[5]);
            } catch (...) {
                ok = false;
            }
        }
        if (!ok) {
            Log::Error("Achievements.txt:" + std::to_string(lineNo) +
                       ": expected NAME ID ID_ANDROID NUM matches|wins NEEDED STAGES; skipped");
            continue;
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<AchievementInfo> AchievementInfo::Load(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("no achievement table " + std::string(resource) + ": no achievements this run");
        return {};
    }
    return Parse(*text);
}

// --- LeaderboardInfo ---

std::vector<LeaderboardInfo> LeaderboardInfo::Parse(std::string_view stageTable) {
    std::vector<LeaderboardInfo> out;
    std::istringstream in{std::string(stageTable)};
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = Words(line);
        // scene rules opponent start starter limit leaderboard leaderboardAndroid ...
        if (w.size() < 8 || (w[1] != "ZeroOne" && w[1] != "BlackJack")) continue;
        out.push_back({w[0], w[1] == "ZeroOne", w[6], w[7]});
    }
    return out;
}

std::vector<LeaderboardInfo> LeaderboardInfo::Load(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("no stage table " + std::string(resource) + ": no leaderboards this run");
        return {};
    }
    return Parse(*text);
}

// --- SocialManager ---

void SocialManager::OnCreate() {
    // When this returns false the instance goes no further: it registers no links and opens no
    // store.
    if (!KeepFirstInstance()) return;
    SocialLink::Register(this);
    StatsLink::Register(&mStats);
    // A table that already has rows is kept; only an empty one is loaded from the resource.
    if (achievements.empty()) achievements = AchievementInfo::Load();
    if (leaderboards.empty()) leaderboards = LeaderboardInfo::Load();
    OpenStore();
}

void SocialManager::OnDestroy() {
    SocialLink::Unregister(this);
    // A match left open when the game closes is kept as retired.
    if (mStats.Pending()) mStats.Tick(GetEngine());
    StatsLink::Unregister(&mStats);
    Singleton<SocialManager>::OnDestroy();
}

void SocialManager::OnUpdate() {
    mStats.Tick(GetEngine());
}

void SocialManager::OpenStore() {
    std::string folder = Common::GetDocumentPath();
    // The two parts are joined as they stand, with no separator added. An empty path tells the
    // store to keep the run in memory.
    mStore.Open(folder.empty() ? std::string() : folder + databaseName);
}

// Until the answer arrives mAuthenticated stays false, so reports made in the same frame are
// dropped, even if the player was logged in before.
void SocialManager::LogIn() {
    mAuthenticated = false;
    // The local player is known at once; the answer still comes the way a platform's does.
    StartSequence("Authenticate", &SocialManager::Answer, int(kAuth), localSignInSucceeds);
}

void SocialManager::OnAuthentication(bool success) {
    if (success) {
        mAuthenticated = true;
        Log::Info("complete login to social.");
    } else {
        Log::Info("failed login.");
    }
}

void SocialManager::LogOut() {
    Log::Info("ログアウトボタンがタッチされました。");
}

// Waits one frame before calling a handler, so the outcome never arrives inside the call that
// asked for it.
Sequence SocialManager::Answer(int kind, bool success) {
    co_await WaitFrame{};
    if (kind == kAuth) OnAuthentication(success);
    if (kind == kScore) OnReportedScore(success);
    if (kind == kProgress) OnReportedProgress(success);
}

// Either platform's identifier finds the board. An empty one is refused first, so it cannot match
// a board whose identifier is empty. The pointer leads into leaderboards and is valid only while
// that vector is unchanged.
const LeaderboardInfo* SocialManager::FindLeaderboard(std::string_view anyID) const {
    if (anyID.empty()) return nullptr;
    for (const LeaderboardInfo& b : leaderboards)
        if (b.id == anyID || b.id_Android == anyID) return &b;
    return nullptr;
}

// Zero-one counts darts, where fewer is better: 6 full rounds and 2 darts give 6 * 3 + 2 = 20.
// Otherwise it is the lead in game points, so 5 against 3 gives 2. Widening before the arithmetic
// keeps it in 64 bits.
int64_t SocialManager::WinScore(bool zeroOne, int completedRounds, int dartsThisTurn,
                                int playerGamePoint, int enemyGamePoint) {
    if (zeroOne) return int64_t(completedRounds) * 3 + dartsThisTurn;
    return int64_t(playerGamePoint) - enemyGamePoint;
}

int64_t SocialManager::WinScore(const StageFlowBase& flow) {
    return WinScore(flow.GetDartsRules() == StageFlowBase::Rules::ZeroOne, flow.RoundCount(),
                    flow.DartsShotCount(), flow.PlayerGamePoint(), flow.EnemyGamePoint());
}

// Without a login nothing is stored and no answer follows. After that, each outcome starts the
// sequence, so an unknown board or a refused score reaches OnReportedScore as a failure.
void SocialManager::ReportScore(const std::string& leaderboardID, int64_t score) {
    if (!mAuthenticated) return;
    const LeaderboardInfo* board = FindLeaderboard(leaderboardID);
    bool ok = false;
    if (!board) {
        Log::Error("no leaderboard \"" + leaderboardID + "\": score not stored");
    } else if (score < 1) {
        // Every win is worth at least one dart or one game point; 0 is a value never filled.
        Log::Error("score " + std::to_string(score) + " for " + board->id +
                   " is not a result: not stored");
    } else {
        // Both platforms' identifiers name one board; it is kept under the first.
        ok = mStore.AddScore(board->id, score);
        if (ok) GetEngine().Events().Emit("leaderboard").Str("id", board->id).Int("value", score);
    }
    StartSequence("ReportScore", &SocialManager::Answer, int(kScore), ok);
}

void SocialManager::OnReportedScore(bool success) {
    Log::Info(success ? "success report score." : "failed report score.");
}

std::vector<std::string> SocialManager::AllStages() const {
    std::vector<std::string> out;
    for (const LeaderboardInfo& b : leaderboards) out.push_back(b.scene);
    return out;
}

void SocialManager::NoteFinishedMatch() {
    StageFlowBase* flow = GetEngine().FindComponent<StageFlowBase>();
    if (!flow || flow->GetDartsRules() == StageFlowBase::Rules::Tutorial) return;
    // Several achievements may be reported for one match, and each report comes through here.
    // Remembering the flow object's id makes the match count once.
    if (flow->Object().Id() == mCountedFlow) return;
    mCountedFlow = flow->Object().Id();
    // The flow keeps only its name's last letters; the stage is the scene it plays in.
    const std::string& stage = GetEngine().CurrentScene();
    bool known = std::any_of(leaderboards.begin(), leaderboards.end(),
                             [&](const LeaderboardInfo& b) { return b.scene == stage; });
    if (!known) return;
    mStore.AddMatch(stage, flow->GetBattleResult() == StageFlowBase::BattleResult::Win);
}

// The event carries the value the store holds, which can be higher than percent when earlier
// progress was better. Unlike scores, progress is kept under the current platform's identifier.
void SocialManager::SendProgress(const AchievementInfo& row, double percent) {
    double stored = mStore.SetProgress(row.ID(platform), percent);
    bool ok = stored >= 0;
    if (ok) GetEngine().Events().Emit("achievement").Str("name", row.name).Num("progress", stored);
    StartSequence("ReportProgress", &SocialManager::Answer, int(kProgress), ok);
}

// NoteFinishedMatch has to run first, or the match just finished would be missing from both
// counts. Rows sharing the name are each reported; those without an identifier on this platform
// are skipped.
void SocialManager::ReportAchievement(const std::string& name) {
    if (!mAuthenticated) return;
    NoteFinishedMatch();
    int matches = mStore.FinishedMatches();
    std::vector<std::string> won = mStore.WonStages();
    for (const AchievementInfo& row : achievements) {
        if (row.Name() != name || row.ID(platform).empty()) continue;
        SendProgress(row, row.Progress(matches, won, AllStages()));
    }
}

// Here the caller supplies the percentage itself and the stored matches play no part. Only rows
// whose Num is 1 accept it, and a num of 0 is ignored; SetProgress limits the value to 0..100.
void SocialManager::ReportAchievement(const std::string& name, float num) {
    if (!mAuthenticated || num == 0) return;
    for (const AchievementInfo& row : achievements) {
        if (row.Name() != name || row.Num() != 1 || row.ID(platform).empty()) continue;
        SendProgress(row, num);
    }
}

void SocialManager::OnReportedProgress(bool success) {
    Log::Info(success ? "success report progress." : "failed report progress.");
}

void SocialManager::ShowLeaderboardUI() {
    // A second tap while one is opening would stack a second screen.
    if (!mAuthenticated || IsShowingUI()) return;
    if (openScreen)
        openScreen(GetEngine(), Screen::Leaderboard);
    else
        Log::Error("SocialManager: no leaderboard screen in this build");
}

void SocialManager::ShowAchievementsUI() {
    if (!mAuthenticated || IsShowingUI()) return;
    if (openScreen)
        openScreen(GetEngine(), Screen::Achievements);
    else
        Log::Error("SocialManager: no achievement screen in this build");
}

void SocialManager::ShowStatisticsUI() {
    if (IsShowingUI()) return;
    if (openScreen)
        openScreen(GetEngine(), Screen::Statistics);
    else
        Log::Error("SocialManager: no statistics screen in this build");
}

// Looks for a live SocialScreen component instead of keeping a flag, so there is nothing to reset
// when a screen closes. Without an engine the answer is false.
bool SocialManager::IsShowingUI() {
    Engine* e = Engine::Current();
    return e && e->FindComponent<SocialScreen>() != nullptr;
}

}  // namespace darts
