// Whole matches with the overlay against every opponent, in zero-one and both Black Jack
// games, played from the fade-in to the hand-over by the simulator's scripted player through
// the real pointer path. The event stream must show every banner, window, announcement and
// time gauge in its order and timing, and every dart's announcement must fit what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "event_field.h"
#include "platform/log.h"
#include "sim/match_runner.h"

using namespace darts;

namespace {

using Rules = StageFlowBase::Rules;

// Two frames of 0.02 s: a sequence resumes on the first frame after its wait.
constexpr double kTol = 0.05;
// The overlay's banner and window chains all take this long.
constexpr double kChain = 1.0;
constexpr float kLimit = 15;

std::string Str(const SimEvent& e, const std::string& key) {
    return test::EventString(e.line, key);
}

bool Is(const SimEvent& e, const std::string& type, const std::string& name = "") {
    return e.type == type && (name.empty() || Str(e, "name") == name);
}

std::vector<const SimEvent*> Of(const std::vector<SimEvent>& ev, const std::string& type,
                                const std::string& name = "") {
    std::vector<const SimEvent*> out;
    for (const SimEvent& e : ev) {
        if (Is(e, type, name)) out.push_back(&e);
    }
    return out;
}

// The first event at or after time t that pred accepts.
template <class Pred>
const SimEvent* First(const std::vector<SimEvent>& ev, double t, Pred pred) {
    for (const SimEvent& e : ev) {
        if (e.t >= t - 1e-6 && pred(e)) return &e;
    }
    return nullptr;
}

// The first event of the type (and name) at or after time t.
const SimEvent* At(const std::vector<SimEvent>& ev, double t, const std::string& type,
                   const std::string& name = "") {
    return First(ev, t, [&](const SimEvent& e) { return Is(e, type, name); });
}

// Whether an event of the frame of ev[i] (before or after it) is accepted by pred.
template <class Pred>
bool InFrame(const std::vector<SimEvent>& ev, size_t i, Pred pred) {
    for (size_t j = i; j-- > 0 && ev[j].frame == ev[i].frame;) {
        if (pred(ev[j])) return true;
    }
    for (size_t j = i + 1; j < ev.size() && ev[j].frame == ev[i].frame; ++j) {
        if (pred(ev[j])) return true;
    }
    return false;
}

// The opponent's window event of the kind ("event open", "event verdict", ...) at or after t.
const SimEvent* Window(const std::vector<SimEvent>& ev, double t, const std::string& kind) {
    return First(ev, t, [&](const SimEvent& e) {
        return e.type == "enemyWindow" && Str(e, "window") + " " + Str(e, "what") == kind;
    });
}

struct Case {
    Rules rules;
    const char* suffix;
    int enemy;
    bool starterPlayer;
    double accuracy;
    uint64_t seed;
    int idleTurn;
};

struct Played {
    Case c;
    StageRecord stage;
    SimMatchRecord r;
    std::string what;
    double end = 0;  // time of the hand-over
};

Played Play(const Case& c) {
    Played p;
    p.c = c;
    p.stage.scene = "Overlay" + std::to_string(c.enemy) + "_" + c.suffix;
    p.stage.rules = c.rules;
    p.stage.enemy = StageFlowBase::EnemyType(c.enemy);
    p.stage.initializeCount = 501;
    p.stage.starterPlayer = c.starterPlayer;
    p.stage.limitTime = kLimit;
    SimMatchOptions o;
    o.scene = p.stage.scene;
    o.stage = p.stage;
    o.accuracy = c.accuracy;
    o.seed = c.seed;
    o.keepEvents = true;
    o.toHandOver = true;
    o.idlePlayerTurn = c.idleTurn;
    o.maxSeconds = 900;
    Log::SetQuiet(true);  // a miss point out of the camera's reach is logged, and thrown
    p.r = RunSimMatch(o);
    Log::SetQuiet(false);
    p.what = p.stage.scene + " seed " + std::to_string(c.seed);
    if (auto h = Of(p.r.events, "handover"); !h.empty()) p.end = h.back()->t;
    return p;
}

// The match from the fade-in to the hand-over: one result, one final banner naming it, the
// opponent's words on it after their wait, the hand-over 5 s after those.
void CheckResult(const Played& p) {
    const auto& ev = p.r.events;
    const std::string& what = p.what;
    // The match opens with the fade-in; the first round banner comes as it completes.
    auto fade = Of(ev, "fade");
    ASSERT_GE(fade.size(), 2u) << what;
    EXPECT_EQ(Str(*fade[0], "what") + Str(*fade[0], "phase"), "instart") << what;
    EXPECT_EQ(Str(*fade[1], "what") + Str(*fade[1], "phase"), "inend") << what;
    auto rounds = Of(ev, "effect", "StartRoundAnimation");
    ASSERT_FALSE(rounds.empty()) << what;
    EXPECT_EQ(rounds[0]->frame, fade[1]->frame) << what;

    auto result = Of(ev, "result");
    ASSERT_EQ(result.size(), 1u) << what;
    const std::string battle = Str(*result[0], "battleResult");
    EXPECT_EQ(battle, p.r.result) << what;
    std::vector<const SimEvent*> finals;
    for (const char* n : {"StartWinAnimation", "StartLoseAnimation", "StartDrawAnimation"}) {
        for (const SimEvent* e : Of(ev, "effect", n)) finals.push_back(e);
    }
    ASSERT_EQ(finals.size(), 1u) << what;
    EXPECT_EQ(Str(*finals[0], "name"), "Start" + battle + "Animation") << what;
    EXPECT_EQ(finals[0]->frame, result[0]->frame) << what;

    auto words = Of(ev, "effect", "StartResultCharaMessageWindowAnimation");
    ASSERT_EQ(words.size(), 1u) << what;
    const std::map<std::string, std::string> opponentResult = {
        {"Win", "1"}, {"Lose", "0"}, {"Draw", "2"}};
    EXPECT_EQ(Str(*words[0], "value"), opponentResult.at(battle)) << what;
    const double wait = battle == "Draw"                                 ? 2.5
                        : battle == "Win" && p.c.rules == Rules::ZeroOne ? 2.0
                                                                         : 0.0;
    EXPECT_NEAR(words[0]->t - finals[0]->t, wait, kTol) << what;

    auto handover = Of(ev, "handover");
    ASSERT_EQ(handover.size(), 1u) << what;
    EXPECT_NEAR(handover[0]->t - words[0]->t, 5.0, kTol) << what;
    EXPECT_EQ(Str(*handover[0], "to"), battle == "Win" ? "ResultWin" : "ResultLose") << what;

    // How the match ended fits the rule set.
    if (p.c.rules == Rules::BlackJack) {
        EXPECT_EQ(p.r.rounds, 8) << what;
        EXPECT_EQ(Of(ev, "round").size(), 8u) << what;
    } else {
        EXPECT_TRUE(p.r.playerFinal == 0 || p.r.enemyFinal == 0 || p.r.rounds == 8) << what;
    }
    // The throw command lands every dart the player aims on the area it was aimed at.
    EXPECT_GT(p.r.playerThrows, 0) << what;
    EXPECT_EQ(p.r.playerLandedAsAimed, p.r.playerThrows - p.r.playerForcedThrows) << what;
}

// Round banners 1, 2, ... each ending after its fall and followed 3 s later by the starter's
// turn banner; every other turn banner comes with the turn change that gives that side the
// board, and only to a side still in the Black Jack round.
void CheckBanners(const Played& p) {
    const auto& ev = p.r.events;
    const std::string& what = p.what;
    auto rounds = Of(ev, "effect", "StartRoundAnimation");
    auto roundEnds = Of(ev, "effectEnd", "EndRoundAnimation");
    for (size_t i = 0; i < rounds.size(); ++i) {
        EXPECT_EQ(Str(*rounds[i], "value"), std::to_string(i + 1)) << what;
    }
    if (p.c.rules == Rules::BlackJack) {
        EXPECT_EQ(rounds.size(), 8u) << what;
    }
    ASSERT_GE(roundEnds.size() + 1, rounds.size()) << what;
    const std::string starter =
        p.c.starterPlayer ? "StartPlayerTurnAnimation" : "StartEnemyTurnAnimation";
    std::set<const SimEvent*> opening;
    for (size_t i = 0; i < roundEnds.size(); ++i) {
        EXPECT_NEAR(roundEnds[i]->t - rounds[i]->t, kChain, kTol) << what << " round " << i + 1;
        if (roundEnds[i]->t + 3 > p.end) continue;  // decided before its turn banner
        const SimEvent* turn = First(ev, roundEnds[i]->t, [](const SimEvent& e) {
            return Is(e, "effect", "StartPlayerTurnAnimation") ||
                   Is(e, "effect", "StartEnemyTurnAnimation");
        });
        ASSERT_NE(turn, nullptr) << what << " round " << i + 1;
        EXPECT_EQ(Str(*turn, "name"), starter) << what << " round " << i + 1;
        EXPECT_NEAR(turn->t - roundEnds[i]->t, 3.0, kTol) << what << " round " << i + 1;
        opening.insert(turn);
    }

    // Which sides are out of the current Black Jack round.
    bool out[2] = {false, false};
    size_t turnBanners = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        const SimEvent& e = ev[i];
        if (e.type == "round") out[0] = out[1] = false;
        if (e.type == "dart" && Str(e, "disqualified") == "true") {
            out[Str(e, "side") == "player"] = true;
        }
        if (e.type == "timeup" && p.c.rules == Rules::BlackJack) {
            out[Str(e, "player") == "true"] = true;
        }
        const bool banner = Is(e, "effect", "StartPlayerTurnAnimation") ||
                            Is(e, "effect", "StartEnemyTurnAnimation");
        if (banner) {
            ++turnBanners;
            const std::string end = "End" + Str(e, "name").substr(5);
            const SimEvent* ended = At(ev, e.t, "effectEnd", end);
            ASSERT_NE(ended, nullptr) << what << " " << e.line;
            EXPECT_NEAR(ended->t - e.t, kChain, kTol) << what << " " << e.line;
            if (opening.count(&e)) continue;
            // Any other turn banner is the change's own, written in the frame of its turn.
            const std::string side = Is(e, "effect", "StartPlayerTurnAnimation") ? "true" : "false";
            EXPECT_TRUE(InFrame(
                ev, i,
                [&](const SimEvent& t) { return t.type == "turn" && Str(t, "player") == side; }))
                << what << " a turn banner without its change: " << e.line;
        }
        if (e.type != "turn") continue;
        // The change that opens a round leaves the banner to the round banner.
        const bool opensRound = p.c.rules == Rules::BlackJack ? Str(e, "changeCount") == "0"
                                                              : Str(e, "turnCount") == "0";
        if (opensRound) continue;
        const bool player = Str(e, "player") == "true";
        const bool expected = p.c.rules == Rules::ZeroOne || !out[player];
        const bool shown = InFrame(ev, i, [&](const SimEvent& b) {
            return Is(b, "effect", player ? "StartPlayerTurnAnimation" : "StartEnemyTurnAnimation");
        });
        EXPECT_EQ(shown, expected) << what << " turn " << e.line;
    }
    EXPECT_GT(turnBanners, 0u) << what;

    if (p.c.rules != Rules::BlackJack) return;
    // Eight round-result windows, each ending after its fall; the round's points follow 5 s
    // after the window opened.
    auto windows = Of(ev, "effect", "StartBlackJackWindow");
    auto windowEnds = Of(ev, "effectEnd", "EndBlackJackWindow");
    auto results = Of(ev, "round");
    ASSERT_EQ(windows.size(), 8u) << what;
    ASSERT_EQ(windowEnds.size(), 8u) << what;
    ASSERT_EQ(results.size(), 8u) << what;
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_NEAR(windowEnds[i]->t - windows[i]->t, kChain, kTol) << what;
        EXPECT_NEAR(results[i]->t - windows[i]->t, 5.0, kTol) << what;
        EXPECT_EQ(Str(*results[i], "round"), std::to_string(i + 1)) << what;
    }
}

const std::set<std::string> kAnnouncements = {
    "StartUnderScoreAnimation", "StartCenterScoreAnimation", "StartBullAnimation",
    "StartDoubleAnimation",     "StartTripleAnimation",      "StartMissAnimation",
    "StartBustAnimation",       "StartLowTonAnimation",      "StartHighTonAnimation",
    "StartHatTrickAnimation",   "StartTon80Animation"};

std::string Named(const SimEvent& e) {
    std::string v = test::EventField(e.line, "value");
    return Str(e, "name") + (v.empty() ? "" : "=" + v);
}

// What a landing must announce, by the rules of the game: zero-one by the turn's total and
// darts so far (first matching row wins), Black Jack by bust or not.
std::vector<std::string> Expected(const SimEvent& dart, int shots, int total, int bulls) {
    const int score = std::stoi(Str(dart, "score"));
    const std::string tag = Str(dart, "tag");
    if (Str(dart, "forced") == "true") return {"StartMissAnimation"};
    if (Str(dart, "bust") == "true") return {"StartBustAnimation"};
    if (Str(dart, "rules") == "BlackJack") {
        return {"StartCenterScoreAnimation=" + std::to_string(score)};
    }
    const std::string under = "StartUnderScoreAnimation=";
    if (shots == 3 && total == 180) return {"StartTon80Animation"};
    if (shots == 3 && bulls == 3) return {"StartHatTrickAnimation"};
    if (shots == 3 && total >= 150) return {"StartHighTonAnimation", under + std::to_string(total)};
    if (shots == 3 && total >= 100) return {"StartLowTonAnimation", under + std::to_string(total)};
    const std::string dartScore = under + std::to_string(score);
    if (tag == "Score50") return {"StartBullAnimation", dartScore};
    if (tag.rfind("DoubleScore", 0) == 0) return {"StartDoubleAnimation", dartScore};
    if (tag.rfind("TripleScore", 0) == 0) return {"StartTripleAnimation", dartScore};
    if (score != 0) return {"StartCenterScoreAnimation=" + std::to_string(score)};
    return {"StartMissAnimation"};
}

// Every landing is announced in its own frame by exactly what it did, a Black Jack time-up by
// the bust stamp; no announcement comes without one. Every announcement closes again.
void CheckAnnouncements(const Played& p, std::map<std::string, int>& seen) {
    const auto& ev = p.r.events;
    const std::string& what = p.what;
    std::vector<std::string> pending;
    int pendingFrame = -1;
    int shots = 0, total = 0, bulls = 0;
    auto settle = [&](const SimEvent& e, std::vector<std::string> expected) {
        std::vector<std::string> got =
            pendingFrame == e.frame ? pending : std::vector<std::string>{};
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << what << " at " << e.line;
        pending.clear();
    };
    for (const SimEvent& e : ev) {
        if (e.frame != pendingFrame && !pending.empty()) {
            ADD_FAILURE() << what << ": announced without a landing at frame " << pendingFrame
                          << ": " << pending[0];
            pending.clear();
        }
        if (e.type == "effect" && kAnnouncements.count(Str(e, "name"))) {
            pending.push_back(Named(e));
            pendingFrame = e.frame;
            ++seen[Str(e, "name")];
            const std::string end = "End" + Str(e, "name").substr(5);
            const SimEvent* ended = At(ev, e.t, "effectEnd", end);
            EXPECT_TRUE(ended && ended->t - e.t < 1.0) << what << " never closed: " << e.line;
        } else if (e.type == "turn") {
            shots = total = bulls = 0;
        } else if (e.type == "dart") {
            ++shots;
            if (Str(e, "forced") != "true") {
                total += std::stoi(Str(e, "score"));
                bulls += Str(e, "tag") == "Score50";
            }
            settle(e, Expected(e, shots, total, bulls));
        } else if (e.type == "timeup" && Str(e, "rules") == "BlackJack") {
            settle(e, {"StartBustAnimation"});
        }
    }
    EXPECT_TRUE(pending.empty()) << what;
}

// The opponent's text suffix, by its number.
const char* Suffix(int enemy) {
    static const char* suffixes[] = {"_charlie", "_bob",       "_sarah",
                                     "_steve",   "_bartender", "_bunny"};
    return suffixes[enemy];
}

// The opponent's windows: its opening words in the first round unless an event starts there,
// every event's window after its delay, every verdict on its page for its time.
void CheckOpponentWindows(const Played& p, std::map<std::string, int>& seen) {
    const auto& ev = p.r.events;
    const std::string& what = p.what;
    const std::string n = std::to_string(p.c.enemy);
    const std::string portrait = "npc_message_icon_" + n;
    auto delay = [&](int round) { return p.c.starterPlayer ? 2.5 : round != 0 ? 6.5 : 8.0; };
    const std::string eventText =
        std::string(p.c.rules == Rules::BlackJack ? "EnemyMessageBlackJack" : "EnemyMessage") +
        Suffix(p.c.enemy);
    auto characters = Of(ev, "character");
    bool eventInFirstRound = false;
    int events = 0, verdicts = 0;
    for (const SimEvent* c : characters) {
        const std::string kind = Str(*c, "what");
        ++seen["character " + kind];
        if (kind == "event") {
            ++events;
            const int round = std::stoi(Str(*c, "round"));
            eventInFirstRound = eventInFirstRound || round == 0;
            if (c->t + delay(round) > p.end) continue;
            const SimEvent* open = Window(ev, c->t, "event open");
            ASSERT_NE(open, nullptr) << what << " " << c->line;
            EXPECT_NEAR(open->t - c->t, delay(round), kTol) << what << " " << c->line;
            EXPECT_EQ(Str(*open, "text"), eventText) << what;
            EXPECT_EQ(Str(*open, "portrait"), portrait) << what;
            EXPECT_EQ(Str(*open, "page"), "0") << what;
            const SimEvent* shown = At(ev, open->t, "effect", "StartEnemyMessageWindowAnimation");
            ASSERT_NE(shown, nullptr) << what;
            EXPECT_EQ(shown->frame, open->frame) << what;
            EXPECT_EQ(Str(*shown, "value"), n) << what;
            const SimEvent* closed = At(ev, open->t, "effectEnd", "EndEnemyMessageWindowAnimation");
            if (open->t + kChain < p.end) {
                ASSERT_NE(closed, nullptr) << what;
                EXPECT_NEAR(closed->t - open->t, kChain, kTol) << what;
            }
            continue;
        }
        ++verdicts;
        const bool succeeded = kind == "succeed";
        const double first = p.c.rules == Rules::ZeroOne ? 4.3 : 0.0;
        if (c->t + first + 2.7 > p.end) continue;
        const SimEvent* verdict = Window(ev, c->t, "event verdict");
        ASSERT_NE(verdict, nullptr) << what << " " << c->line;
        EXPECT_NEAR(verdict->t - c->t, first, kTol) << what << " " << c->line;
        EXPECT_EQ(Str(*verdict, "page"), succeeded ? "1" : "2") << what;
        EXPECT_EQ(Str(*verdict, "text"), eventText) << what;
        const SimEvent* hidden = Window(ev, verdict->t, "event hide");
        ASSERT_NE(hidden, nullptr) << what;
        EXPECT_NEAR(hidden->t - verdict->t, 2.7, kTol) << what;
        EXPECT_EQ(Str(*hidden, "page") + Str(*hidden, "text"), "0EnemyMessage") << what;
    }
    EXPECT_LE(verdicts, events) << what;

    std::vector<const SimEvent*> begining;
    for (const SimEvent* w : Of(ev, "enemyWindow")) {
        if (Str(*w, "window") == "begining") begining.push_back(w);
    }
    if (eventInFirstRound) {
        EXPECT_TRUE(begining.empty()) << what << ": an event replaces the opening words";
        return;
    }
    ASSERT_EQ(begining.size(), 1u) << what;
    ++seen["begining"];
    // Counted from the opponent's first dart choosing its target.
    auto targets = Of(ev, "target");
    ASSERT_FALSE(targets.empty()) << what;
    EXPECT_NEAR(begining[0]->t - targets[0]->t, p.c.starterPlayer ? 2.5 : 8.0, kTol) << what;
    EXPECT_EQ(Str(*begining[0], "text"), std::string("EnemyBeginingMessage") + Suffix(p.c.enemy));
    EXPECT_EQ(Str(*begining[0], "portrait"), portrait) << what;
    const SimEvent* shown =
        At(ev, begining[0]->t, "effect", "StarttBeginingEnemyMessageWindowAnimation");
    ASSERT_NE(shown, nullptr) << what;
    EXPECT_EQ(shown->frame, begining[0]->frame) << what;
    EXPECT_EQ(Str(*shown, "value"), n) << what;
    const SimEvent* closed =
        At(ev, begining[0]->t, "effectEnd", "EndBeginingEnemyMessageWindowAnimation");
    ASSERT_NE(closed, nullptr) << what;
    EXPECT_NEAR(closed->t - begining[0]->t, kChain, kTol) << what;
}

// Time gauges: only the idle turn runs out, limitTime after its gauge started; zero-one then
// throws the dart for the player, Black Jack busts the player out of the round after the
// 3.0 + 0.5 s wait; either way the player throws again later.
void CheckGauges(const Played& p) {
    const auto& ev = p.r.events;
    const std::string& what = p.what;
    auto timeups = Of(ev, "timeup");
    if (p.c.idleTurn == 0) {
        EXPECT_TRUE(timeups.empty()) << what << " " << timeups[0]->line;
        EXPECT_EQ(p.r.playerForcedThrows, 0) << what;
        return;
    }
    ASSERT_EQ(timeups.size(), 1u) << what;
    const SimEvent& up = *timeups[0];
    const bool zeroOne = p.c.rules == Rules::ZeroOne;
    EXPECT_EQ(Str(up, "rules"), zeroOne ? "ZeroOne" : "BlackJack") << what;
    EXPECT_EQ(Str(up, "player"), "true") << what;
    // The gauge runs from the player's turn banner's closing (and in Black Jack from the end
    // of the change that gave the player the board, whichever is later).
    double started = -1;
    for (const SimEvent& e : ev) {
        if (e.t > up.t) break;
        if (e.type != "sequence" || Str(e, "what") != "end") continue;
        const std::string name = Str(e, "name");
        if (name == "EndPlayerTurnAnimation" || (!zeroOne && name == "ChangePlayerTurnBlackJack")) {
            started = std::max(started, e.t);
        }
    }
    ASSERT_GE(started, 0) << what;
    EXPECT_GE(up.t - started, kLimit - 1e-3) << what;
    EXPECT_LE(up.t - started, kLimit + kTol) << what;

    const SimEvent* afterwards = nullptr;
    if (zeroOne) {
        EXPECT_EQ(p.r.playerForcedThrows, 1) << what;
        const SimEvent* forced = At(ev, up.t, "throw");
        ASSERT_NE(forced, nullptr) << what;
        EXPECT_EQ(forced->frame, up.frame) << what;
        EXPECT_EQ(Str(*forced, "side") + Str(*forced, "forced"), "playertrue") << what;
        const SimEvent* landed = At(ev, up.t, "dart");
        ASSERT_NE(landed, nullptr) << what;
        EXPECT_EQ(Str(*landed, "forced") + Str(*landed, "score"), "true0") << what;
        afterwards = landed;
    } else {
        EXPECT_EQ(p.r.playerForcedThrows, 0) << what;
        const SimEvent* change = At(ev, up.t, "turn");
        ASSERT_NE(change, nullptr) << what;
        EXPECT_EQ(Str(*change, "player"), "false") << what;
        EXPECT_NEAR(change->t - up.t, 3.5, kTol) << what;
        for (const SimEvent& e : ev) {
            if (e.t > up.t && e.t < change->t) {
                EXPECT_NE(e.type, "throw") << what << e.line;
            }
        }
        afterwards = change;
    }
    bool threwAgain = false;
    for (const SimEvent& e : ev) {
        threwAgain = threwAgain || (e.t > afterwards->t && e.type == "throw" &&
                                    Str(e, "side") == "player" && Str(e, "forced") == "false");
    }
    EXPECT_TRUE(threwAgain) << what;
}

}  // namespace

TEST(OverlayMatch, EveryOpponentInEveryRuleSetFromFadeInToHandOver) {
    struct RuleSet {
        Rules rules;
        const char* suffix;
    } ruleSets[] = {{Rules::ZeroOne, "01"}, {Rules::BlackJack, "21"}, {Rules::BlackJack, "51"}};
    // Accuracies from a beginner's to a good player's so every kind of landing comes up; one
    // match per rule set lets the player's time run out once.
    const double accuracy[3][6] = {{0.3, 0.55, 0.4, 0.6, 0.35, 0.5},
                                   {0.35, 0.8, 0.5, 0.65, 0.45, 0.7},
                                   {0.7, 0.35, 0.8, 0.5, 0.65, 0.45}};
    const int idle[3][6] = {{0, 0, 2, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 4, 0}};
    std::map<std::string, int> seen;
    std::set<std::string> results;
    for (int r = 0; r < 3; ++r) {
        for (int enemy = 0; enemy < 6; ++enemy) {
            Case c{ruleSets[r].rules,    ruleSets[r].suffix, enemy,
                   (enemy + r) % 2 == 0, accuracy[r][enemy], uint64_t(1 + enemy + 6 * r),
                   idle[r][enemy]};
            Played p = Play(c);
            if (!p.r.handedOver) {
                std::string tail;
                const auto& ev = p.r.events;
                for (size_t i = ev.size() > 12 ? ev.size() - 12 : 0; i < ev.size(); ++i) {
                    tail += ev[i].line + "\n";
                }
                ADD_FAILURE() << p.what << ": no hand-over; last lines:\n" << tail;
                continue;
            }
            results.insert(p.r.result);
            CheckResult(p);
            CheckBanners(p);
            CheckAnnouncements(p, seen);
            CheckOpponentWindows(p, seen);
            CheckGauges(p);
        }
    }
    // Across the set every kind of announcement and window came up, so none can silently stop.
    for (const char* kind :
         {"StartTripleAnimation", "StartDoubleAnimation", "StartBullAnimation",
          "StartMissAnimation", "StartBustAnimation", "StartCenterScoreAnimation",
          "StartUnderScoreAnimation", "character event", "character succeed", "character fail",
          "begining"}) {
        EXPECT_GT(seen[kind], 0) << kind << " never came up in the 18 matches";
    }
    EXPECT_GT(
        seen["StartLowTonAnimation"] + seen["StartHighTonAnimation"] + seen["StartTon80Animation"],
        0)
        << "no ton in the 18 matches";
    EXPECT_TRUE(results.count("Win") && results.count("Lose")) << "only one kind of result";
}
