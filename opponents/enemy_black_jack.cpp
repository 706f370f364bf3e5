// The opponent's Black Jack plan, its character events in both games and their judgement.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

// Chooses what the computer opponent throws in Black Jack and when a character event starts.
// BlackJackScoreShuffle counts the dart and draws a plain score into score[0], BlackJackEventCheck
// may open an event on the first dart, PersonalityEventBlackJack then writes the event's aim into
// targetName, and SuccessJudgmentBlackJack starts the verdict sequence. They share the shot count
// and running sum held by StageFlowBase, so the dart must be counted before the event steps read
// them.
template <size_t N>
bool Contains(const std::array<int, N>& a, int v) {
    return std::find(a.begin(), a.end(), v) != a.end();
}

// How a character's event dart goes wrong: a miss, or a score from above 20, 40 or 50 that
// no single dart makes.
enum class Spoil { Miss, Over20, Over40, Over50 };

// The event dart goes wrong this way when the opponent's draw from 0 to 100 is at most upTo
// (and above the rungs before it).
struct Rung {
    int upTo;
    Spoil spoil;
};

// Both ends drawn from, inclusive.
struct Range {
    int lo, hi;
};

}  // namespace

// Looks v up in the flow's saved Black Jack scores. Without a flow nothing counts as recorded, so
// the redraw loops that call this end at their first number.
bool EnemyManager::IsRecorded(int v) const {
    auto* flow = StageFlowBase::Instance();
    if (!flow) return false;
    for (int i = 0; i < StageFlowBase::MAX_SCORE_SAVE; ++i) {
        if (flow->GetBlackJackScoreDataInt(i) == v) return true;
    }
    return false;
}

// Falls back to the 21 limit when there is no flow.
int EnemyManager::BlackJackLimit() const {
    auto* flow = StageFlowBase::Instance();
    bool score51 = flow && flow->GetBlackJackRules() == StageFlowBase::BlackJackRules::Score51;
    return score51 ? StageFlowBase::MAX_SCORE_BLACK_JACK51 : StageFlowBase::MAX_SCORE_BLACK_JACK21;
}

void EnemyManager::BlackJackScoreShuffle() {
    ++blackJackShuffleCount;
    // With a script the plan stops here: no score is drawn and the flow's shot count is left as it
    // is.
    if (isScripted) return;
    auto* flow = StageFlowBase::Instance();
    if (!flow) return;
    flow->SetEnemyBlackJackShotCount(flow->EnemyBlackJackShotCount() + 1);

    int lo = minScore;
    if (lo > 60) {
        // Every draw would be too big to throw; start the range at the treble 20 instead.
        Log::Error("EnemyManager: Black Jack minScore " + std::to_string(minScore) +
                   " is above 60, drawing from 60");
        lo = 60;
    }
    int draws = 0;
    while (true) {
        // Draw includes both ends while maxScore is an exclusive bound after SettingsCheck, hence
        // the minus one.
        score[0] = Draw(lo, maxScore - 1);
        ++draws;
        // This skips the draw limit below, so the loop can only leave with a score of 60 or less.
        // Capping lo at 60 keeps such a score within reach.
        if (score[0] > 60) continue;
        if (!IsBlank(score[0]) && !IsRecorded(score[0])) break;
        // From the 50th draw on any score up to 60 is taken. A blank one is replaced further down,
        // but a recorded one may stay.
        if (draws >= 50) break;
    }

    // The third dart drops the random score and aims near what is still needed for
    // blackJackTargetScore. If the target is already reached (diff below 1), the random score
    // stands.
    if (flow->EnemyBlackJackShotCount() == MAX_ENEMY_SHOT_NUM) {
        int diff = blackJackTargetScore - flow->EnemySumScore();
        Log::Info("diffTargetScore :" + std::to_string(diff));
        if (diff >= 1) {
            for (int pass = 0; pass < 50; ++pass) {
                // With a target of 20 and a sum of 13, diff is 7 and the dart is planned at 5 to
                // 9. After 50 passes the last draw is kept, even if it is recorded.
                score[0] = diff + Draw(-2, 2);
                if (!IsBlank(score[0]) && !IsRecorded(score[0])) break;
            }
        }
    }
    // Reached with a blank only when the draws above ran out. 5 to 20 are all plain singles, so
    // the replacement can be thrown, though it is not checked against the recorded scores.
    if (IsBlank(score[0])) {
        Log::Info("BlankNoだったので強制的に数値を入れ替えます");
        score[0] = Draw(5, 20);
    }
    EmitPlan();
}

// ---------------------------------------------------------------------------------------
// Event checks

void EnemyManager::EnemyMessageWindowBlackJack21() {
    BlackJackEventCheck();
}

void EnemyManager::EnemyMessageWindowBlackJack51() {
    if (auto* flow = StageFlowBase::Instance()) {
        Log::Info("StageFlowBase.Instance.EnemyBlackJackShotCount : " +
                  std::to_string(flow->EnemyBlackJackShotCount()));
    }
    BlackJackEventCheck();
}

// Acts only while the flow's shot count is 1, so it has to run after the shuffle has counted the
// first dart and before the second is counted.
void EnemyManager::BlackJackEventCheck() {
    auto* flow = StageFlowBase::Instance();
    if (!flow || flow->EnemyBlackJackShotCount() != 1) return;
    // RoundCount starts at 0, while the drawn event rounds are compared as numbers starting at 1.
    int k = flow->RoundCount() + 1;
    bool score51 = BlackJackLimit() == StageFlowBase::MAX_SCORE_BLACK_JACK51;
    bool event = false;
    switch (enemyName) {
        case EnemyType::Charlie:
            event = Contains(randomRound4, k);
            break;
        case EnemyType::Bob:
        case EnemyType::Bartender:
            event = Contains(randomRound3, k);
            break;
        case EnemyType::Sarah:
            // Not tied to a drawn round: the event comes whenever the opponent leads by four game
            // points or more.
            event = flow->EnemyGamePoint() - flow->PlayerGamePoint() >= 4;
            break;
        case EnemyType::Steve:
            // A failed verdict costs Steve one event check. The flag is used up here, so the
            // following check looks at the rounds again.
            if (isSteaveMissBlackJack) {
                isSteaveMissBlackJack = false;
            } else {
                event = Contains(randomRound3, k);
            }
            break;
        case EnemyType::Bunny:
            // In the 21 game the round must be in both lists, which makes the event rarer than in
            // the 51 game.
            event = score51 ? Contains(randomRound5, k)
                            : Contains(randomRoundBlackJack3, k) && Contains(randomRound5, k);
            break;
    }
    if (enemyName != EnemyType::Steve) isSteaveMissBlackJack = false;
    if (event) isExercise = true;
    // Tests the flag and not the local result, so an exercise that is still set also opens the
    // event window. The opening message of the first round gives way to an event.
    if (isExercise) {
        isPersonality = true;
        EmitCharacter("event");
        StartSequence("EnemyMessageWindow", &EnemyManager::EnemyMessageWindow);
    } else if (flow->RoundCount() == 0) {
        StartSequence("BeginingEnemyMessageWindow", &EnemyManager::BeginingEnemyMessageWindow);
    }
}

// ---------------------------------------------------------------------------------------
// Shared steps of the event throws

void EnemyManager::FreshNumber(int lo, int hi, int drawLimit, bool missAtLimit) {
    int v = Draw(lo, hi);
    int draws = 1;
    while (IsRecorded(v) && draws < drawLimit) {
        v = Draw(lo, hi);
        ++draws;
    }
    Log::Info("RoopCount: " + std::to_string(draws));
    targetName = (missAtLimit && IsRecorded(v)) ? "miss" : std::to_string(v);
}

// Passes a probability of 100 so the target name is replaced for certain. hi is exclusive: 20 and
// 40 give a score from 20 to 39.
void EnemyManager::OverLimit(int lo, int hi, const std::vector<int>& list) {
    ShuffleOverScore(lo, hi, 100, list);
    Log::Info("書き換え");
}

// Starts at the exact remainder and steps down past recorded numbers, so the result never takes
// the sum over the limit. With limit 21 and sum 13 it tries 8, 7, 6 and so on down to 0, nine
// numbers in all. INT32_MIN means all nine were recorded, and the caller must turn it into a miss.
int EnemyManager::FinishSearch(int limit) {
    auto* flow = StageFlowBase::Instance();
    int t = limit - (flow ? flow->EnemySumScore() : 0);
    constexpr int kTries = 9;
    for (int i = 0; i < kTries; ++i) {
        if (!IsRecorded(t)) {
            Log::Info("RoopCount: " + std::to_string(i));
            return t;
        }
        if (i + 1 < kTries) --t;
    }
    return INT32_MIN;
}

// Even scores are tested first, so 24 becomes "24_double" although it is also a treble, while 27
// becomes "27_Triple". Scores below 21 stay plain numbers.
std::string EnemyManager::BlackJack51Name(int v) {
    if (IsBlank(v)) return "miss";
    std::string name = std::to_string(v);
    if (v < 21) return name;
    if (v % 2 == 0) return name + "_double";
    if (v % 3 == 0) return name + "_Triple";
    return "miss";
}

// ---------------------------------------------------------------------------------------
// Event throws

// The two games' event throws follow the same characters; only these numbers differ.
struct EnemyManager::BlackJackEvents {
    // Also tells the shared code which of the two games is played.
    int limit;
    // Charlie's darts that come off draw a number not yet recorded from this range, and so do
    // Sarah's before her last one; her last one heads for sarahHalf from either side.
    Range charlieFresh, sarahFresh;
    int sarahHalf;
    // How each character's event dart can go wrong, before it does what the character wants.
    std::span<const Rung> charlie, bob, steve, bartender, bunny;
};

void EnemyManager::EnemyPersonalityEventBlackJack21(int planned) {
    // Rungs must be in rising order, since the first one that fits is taken. Here a draw of 0 to
    // 20 misses, 21 to 40 scores above 20, 41 to 60 scores above 40, and 61 to 100 leaves the dart
    // to the character. The arrays are static because the constexpr kGame keeps spans onto them.
    static constexpr Rung kMissOrOver[] = {
        {20, Spoil::Miss}, {40, Spoil::Over20}, {60, Spoil::Over40}};
    static constexpr Rung kSteve[] = {{15, Spoil::Over20}, {30, Spoil::Over40}};
    static constexpr Rung kBartender[] = {{5, Spoil::Over20}, {10, Spoil::Over40}};
    static constexpr Rung kBunny[] = {{5, Spoil::Over40}};
    static constexpr BlackJackEvents kGame{StageFlowBase::MAX_SCORE_BLACK_JACK21,
                                           Range{2, 7},
                                           Range{1, 5},
                                           12,
                                           kMissOrOver,
                                           kMissOrOver,
                                           kSteve,
                                           kBartender,
                                           kBunny};
    PersonalityEventBlackJack(planned, kGame);
}

void EnemyManager::EnemyPersonalityEventBlackJack51(int planned) {
    static constexpr Rung kMissOrOver[] = {{15, Spoil::Miss}, {30, Spoil::Over50}};
    static constexpr Rung kSteve[] = {{35, Spoil::Over50}};
    static constexpr Rung kBartender[] = {{10, Spoil::Over50}};
    static constexpr Rung kBunny[] = {{5, Spoil::Over50}};
    static constexpr BlackJackEvents kGame{StageFlowBase::MAX_SCORE_BLACK_JACK51,
                                           Range{10, 19},
                                           Range{8, 12},
                                           30,
                                           kMissOrOver,
                                           kMissOrOver,
                                           kSteve,
                                           kBartender,
                                           kBunny};
    PersonalityEventBlackJack(planned, kGame);
}

// Cases that break out before the last dart leave targetName untouched, so the name it already
// holds stays in force.
void EnemyManager::PersonalityEventBlackJack(int planned, const BlackJackEvents& game) {
    auto* flow = StageFlowBase::Instance();
    if (!flow) return;
    // The 51 game notes the pass, words its finish its own way and throws a score above 20 at
    // a double or treble rather than a plain number.
    bool score51 = game.limit == StageFlowBase::MAX_SCORE_BLACK_JACK51;
    if (score51) Log::Info("通過");
    int sum = flow->EnemySumScore();
    bool last = flow->EnemyBlackJackShotCount() == MAX_ENEMY_SHOT_NUM;
    Log::Info("Score: " + std::to_string(planned));
    auto name = [&](int v) { return score51 ? BlackJack51Name(v) : std::to_string(v); };
    // One draw from 0 to 100 decides whether the dart goes wrong; true if it did.
    auto spoiled = [&](std::span<const Rung> rungs) {
        int draw = Draw(0, 100);
        for (const Rung& r : rungs) {
            // The draw lies above this rung, so the next, higher one is tried. Running out of
            // rungs means the dart goes as the character wants.
            if (draw > r.upTo) continue;
            switch (r.spoil) {
                case Spoil::Miss:
                    targetName = "miss";
                    break;
                case Spoil::Over20:
                    OverLimit(20, 40, BlankList20over);
                    break;
                case Spoil::Over40:
                    OverLimit(40, 61, BlankList40over);
                    break;
                case Spoil::Over50:
                    OverLimit(50, 61, BlankList50over);
                    break;
            }
            return true;
        }
        return false;
    };
    auto finish = [&](bool steve) {
        int t = FinishSearch(game.limit);
        if (t == INT32_MIN) {
            targetName = "miss";
            return;
        }
        Log::Info((score51 ? "ターゲットスコア: " : "TargetScore: ") + std::to_string(t));
        if (t + sum == game.limit) Log::Info("ブラックジャック");
        targetName = name(t);
        // Added only when a finish was found, so a spoiled or missed last dart leaves SaveScore
        // short for the verdict.
        if (steve) SaveScore += t;
    };
    switch (enemyName) {
        case EnemyType::Charlie:
            if (!spoiled(game.charlie)) {
                FreshNumber(game.charlieFresh.lo, game.charlieFresh.hi, 49, true);
            }
            break;
        case EnemyType::Bob:
            if (!last) break;
            // Bob takes the exact remainder without looking at recorded scores: a sum of 15 in the
            // 21 game gives 6.
            if (!spoiled(game.bob)) targetName = name(game.limit - sum);
            break;
        case EnemyType::Sarah: {
            if (!last) {
                FreshNumber(game.sarahFresh.lo, game.sarahFresh.hi, 10, false);
                break;
            }
            // In the 21 game a sum of 9 gives half 3 and a dart at 2, 3 or 4. After ten draws a
            // recorded number is thrown anyway.
            int half = std::abs(game.sarahHalf - sum);
            Log::Info("HalfScore: " + std::to_string(half));
            int v = half + Draw(-1, 1);
            for (int draws = 1; IsRecorded(v) && draws < 10; ++draws) v = half + Draw(-1, 1);
            Log::Info("SaraScore: " + std::to_string(v));
            // half is never negative, so v falls below 0 only when the sum equals sarahHalf and
            // the draw is -1.
            targetName = v < 0 ? "miss" : name(v);
            break;
        }
        case EnemyType::Steve:
            Log::Info("スティーブ");
            if (!last) {
                // Steve's planned scores add up here for the verdict. Planned 9 and 8 with a sum
                // of 17 leave 4, and 9 + 8 + 4 makes 21; if 4 is recorded he throws 3 and ends on
                // 20.
                SaveScore += planned;
                break;
            }
            if (!spoiled(game.steve)) finish(true);
            break;
        case EnemyType::Bartender:
            if (!last) break;
            if (!spoiled(game.bartender)) finish(false);
            break;
        case EnemyType::Bunny:
            if (!last) break;
            if (!spoiled(game.bunny)) finish(false);
            break;
    }
    // The third dart ends the exercise for every character, whether or not it was spoiled.
    if (last) {
        ExerciseScoreSave = 0;
        isExercise = false;
    }
}

// ---------------------------------------------------------------------------------------
// Judgement

void EnemyManager::SuccessJudgmentBlackJack(bool success) {
    (success ? successCount : failureCount) += 1;
    bool ok = success;
    if (enemyName == EnemyType::Steve) {
        // The caller's success is not enough for Steve: his planned total must also be exactly 21
        // or 51. The counters above still use the caller's value.
        ok = success && (SaveScore == StageFlowBase::MAX_SCORE_BLACK_JACK21 ||
                         SaveScore == StageFlowBase::MAX_SCORE_BLACK_JACK51);
        if (!ok) isSteaveMissBlackJack = true;
        // Cleared on either outcome, so that the next event's total starts from zero.
        SaveScore = 0;
    }
    if (enemyName != EnemyType::Bunny) {
        Log::Info("ExerciseScoreSave: " + std::to_string(ExerciseScoreSave));
    }
    EmitCharacter(ok ? "succeed" : "fail");
    // The verdict appears without delay and stays for 2.7 seconds.
    StartVerdict(ok, {0.0f, 2.7f});
}

}  // namespace darts
