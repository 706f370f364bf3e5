// The opponent's throwing pipeline and its zero-one plan, character events and judgements.
#include <algorithm>

#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/log.h"

namespace darts {

using Rules = StageFlowBase::Rules;

namespace {

bool Contains(const int* begin, const int* end, int v) {
    return std::find(begin, end, v) != end;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The pipeline

std::string EnemyManager::GetEnemyScore(int no) {
    no = std::clamp(no, 0, MAX_ENEMY_SHOT_NUM - 1);
    mSteps.clear();
    // A scripted name goes out as it is: no miss draw, no character event and no check against the
    // name table.
    if (isScripted) {
        if (mScript.empty()) {
            Log::Info("EnemyManager: no aim point left for dart " + std::to_string(no) +
                      ", aiming at miss1");
            targetName = "miss1";
        } else {
            targetName = mScript.front();
            mScript.pop_front();
        }
        NoteStep("script");
    } else {
        auto* flow = StageFlowBase::Instance();
        Rules rules = flow ? flow->GetDartsRules() : Rules::ZeroOne;
        bool score51 = flow && flow->GetBlackJackRules() == StageFlowBase::BlackJackRules::Score51;

        // From here each step may overwrite targetName, so the order sets the priority: planned
        // score, higher score, random miss, forced miss, character event.
        targetName = ScoreTargetName(score[no]);
        NoteStep("score");
        if (rules != Rules::Tutorial) {
            ShuffleOverScore(20, 40, ProbabilityOver20, BlankList20over);
            NoteStep("over20");
            ShuffleOverScore(40, 61, ProbabilityOver40, BlankList40over);
            NoteStep("over40");
            if (score51) {
                ShuffleOverScore(50, 61, ProbabilityOver50, BlankList50over);
                NoteStep("over50");
            }
        }
        if (Draw(0, 99) < missProbability) {
            Log::Info("Miss!!!");
            // The name stays without a number until the events have run, because they compare it
            // with plain "miss".
            targetName = "miss";
            NoteStep("miss");
        }
        NextRoundProceed();
        NoteStep("forcedMiss");
        if (flow && !flow->IsPlayerTurn() && !flow->IsStageClear()) {
            if (rules == Rules::ZeroOne) {
                // The window call comes before the event because it may switch isExercise on for
                // this same dart.
                EnemyMessageWindowZeroOne();
                if (isExercise) EnemyPersonalityEventZeroOne(score[no]);
            } else if (rules == Rules::BlackJack) {
                if (score51) {
                    EnemyMessageWindowBlackJack51();
                    if (isExercise) EnemyPersonalityEventBlackJack51(score[no]);
                } else {
                    EnemyMessageWindowBlackJack21();
                    if (isExercise) EnemyPersonalityEventBlackJack21(score[no]);
                }
                if (flow->EnemyBlackJackShotCount() == MAX_ENEMY_SHOT_NUM) {
                    flow->SetEnemyBlackJackShotCount(0);
                }
            }
            NoteStep("event");
        }
        // Has to sit between the events and the name check: the check would turn a bare "miss"
        // into "5_in".
        if (targetName == "miss") {
            targetName += std::to_string(Draw(1, 10));
            NoteStep("missPoint");
        }
        TargetNameErrorCheck();
        NoteStep("check");
        Log::Info("TargetName: " + targetName);
    }

    Engine& engine = GetEngine();
    if (engine.Events().Wanted()) {
        std::string steps = "[";
        for (size_t i = 0; i < mSteps.size(); ++i) {
            if (i) steps += ',';
            steps += "{\"step\":";
            EventStream::AppendJsonString(steps, mSteps[i].first);
            steps += ",\"name\":";
            EventStream::AppendJsonString(steps, mSteps[i].second);
            steps += '}';
        }
        steps += ']';
        engine.Events().Emit("target").Int("dart", no).Str("name", targetName).Raw("steps", steps);
    }
    return targetName;
}

// Keeps a step just when it changed the name, so a step missing from the list left the name as it
// was. The first step after the clear is recorded in every case.
void EnemyManager::NoteStep(std::string_view step) {
    if (mSteps.empty() || mSteps.back().second != targetName) {
        mSteps.emplace_back(std::string(step), targetName);
    }
}

// Makes Steve pay for a failed event with misses on later darts. In zero-one
// SuccessJudgmentZeroOne sets the flag on the third dart, so the darts with shot count 0 and 1 of
// his next round miss; the second clears the flag and the third is thrown as planned.
void EnemyManager::NextRoundProceed() {
    auto* flow = StageFlowBase::Instance();
    if (!flow || enemyName != EnemyType::Steve) return;
    if (flow->GetDartsRules() == Rules::ZeroOne) {
        if (!isSteaveMissZeroOne) return;
        if (flow->DartsShotCount() == 0) {
            targetName = "miss";
        } else if (flow->DartsShotCount() == 1) {
            targetName = "miss";
            isSteaveMissZeroOne = false;
        }
    } else if (flow->GetDartsRules() == Rules::BlackJack) {
        // Both variants alike; the event check of this same throw clears the flag.
        if (isSteaveMissBlackJack && flow->EnemyBlackJackShotCount() == 1) {
            Log::Info("確認");
            targetName = "miss";
        }
    }
}

// ---------------------------------------------------------------------------------------
// Zero-one plan

void EnemyManager::ZeroOneScoreShuffle() {
    ++zeroOneShuffleCount;
    if (isScripted) return;
    ScoreShuffle();
    auto* flow = StageFlowBase::Instance();
    int r = flow ? flow->EnemySumScore() : 0;
    bool finish = false;
    // Tries to finish the game only from a rest of 1 to 100, with one probability for each band;
    // at 0 or above 100 the plan from ScoreShuffle stands.
    if (r >= 41 && r <= 100) {
        if (Draw(0, 99) <= ZeroOneProbabilityScore100) {
            Log::Info("100以下のスコアを0に");
            finish = true;
        }
    } else if (r >= 21 && r <= 40) {
        if (Draw(0, 99) <= ZeroOneProbabilityScore40) {
            Log::Info("40以下のスコアを0に");
            finish = true;
        }
    } else if (r >= 1 && r <= 20) {
        if (Draw(0, 99) <= ZeroOneProbabilityScore20) {
            Log::Info("20以下のスコアを0に");
            finish = true;
        }
    }
    if (finish) ZeroOneScoreZero();
    EmitPlan();
}

void EnemyManager::ScoreShuffle() {
    oneRoundSumScore = Draw(minScore, maxScore - 1);
    int t = oneRoundSumScore;
    // Valid settings always allow a division; the guard only keeps bad ones from hanging.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // The upper bounds leave room for the later darts. With t = 30 the first is 1 to 27; if it
        // is 10, the second is 1 to 18 and the third takes the remaining 2 to 19.
        score[0] = Draw(1, t - 3);
        score[1] = Draw(1, t - score[0] - 2);
        score[2] = t - score[0] - score[1];
        bool ok = true;
        for (int s : score) ok = ok && s <= 60 && !IsBlank(s);
        if (ok) return;
    }
    Log::Error("EnemyManager: no division of the turn total " + std::to_string(t) +
               " into three darts");
}

void EnemyManager::ZeroOneScoreZero() {
    auto* flow = StageFlowBase::Instance();
    int r = flow ? flow->EnemySumScore() : 0;
    // Each dart aims at the whole rest, so one that misses leaves the same finish to the next: a
    // rest of 40 gives 40, 40, 40.
    if (r <= 60 && !IsBlank(r)) {
        score = {r, r, r};
        return;
    }
    constexpr int kMaxAttempts = 31;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        int a = Draw(1, r - 3);
        int b = Draw(1, r - a - 2);
        int c = r - a - b;
        // Stored before the test, so after 31 failed tries the last split stays in score. A rest
        // of 59 is blank and may split into 20, 19 and 20.
        score = {a, b, c};
        Log::Info("BlankNoなので分割!");
        Log::Info("分割1 : " + std::to_string(a));
        Log::Info("分割2 : " + std::to_string(b));
        Log::Info("分割3 : " + std::to_string(c));
        bool ok = true;
        for (int s : score) ok = ok && s <= 60 && !IsBlank(s);
        if (ok) return;
    }
    Log::Info("Out!!");
}

// ---------------------------------------------------------------------------------------
// Zero-one character events

void EnemyManager::EnemyMessageWindowZeroOne() {
    auto* flow = StageFlowBase::Instance();
    // Events are decided on the first dart of a round; isExercise then carries the decision to the
    // other two darts.
    if (!flow || flow->DartsShotCount() != 0) return;
    int n = flow->RoundCount();
    int rest = flow->EnemySumScore();
    bool event = false;
    switch (enemyName) {
        case EnemyType::Charlie:
            // randomRound4 holds rounds counted from 1, while n is 0 in the first round.
            event = Contains(randomRound4.data(), randomRound4.data() + randomRound4.size(), n + 1);
            break;
        case EnemyType::Bob:
            event = rest >= 200 && n >= 1;
            break;
        case EnemyType::Sarah:
            event = flow->PlayerSumScore() - rest >= 30;
            break;
        case EnemyType::Steve:
            // OnStart drew this round from 0 to 2. The rest must cover 150, the three 50s the
            // event needs to succeed.
            event = rest >= 150 && n == randomRoundZeroOne3;
            break;
        case EnemyType::Bartender:
            event = n <= 3 && rest >= 150 && n == randomRoundZeroOne4;
            break;
        case EnemyType::Bunny:
            event = n <= 3 && rest >= 180 && n == randomRoundZeroOne4;
            break;
    }
    if (event) isExercise = true;
    if (isExercise) {
        EmitCharacter("event");
        StartSequence("EnemyMessageWindow", &EnemyManager::EnemyMessageWindow);
    } else if (n == 0) {
        StartSequence("BeginingEnemyMessageWindow", &EnemyManager::BeginingEnemyMessageWindow);
    }
}

// Plays one dart of an event already switched on: it may replace targetName, adds what the dart is
// worth to ExerciseScoreSave and, on the third dart, has the sum judged and the state reset.
void EnemyManager::EnemyPersonalityEventZeroOne(int planned) {
    auto* flow = StageFlowBase::Instance();
    int d = flow ? std::clamp(flow->DartsShotCount(), 0, 2) : 0;
    switch (enemyName) {
        case EnemyType::Charlie: {
            int draw = Draw(0, 100);
            // The draw has 101 outcomes: the first dart misses on 80 to 100, the later two on 0 to
            // 50.
            if (d == 0 ? draw >= 80 : draw <= 50) targetName = "miss";
            if (targetName != "miss") ExerciseScoreSave += planned;
            break;
        }
        case EnemyType::Bob: {
            int draw = Draw(0, 100);
            int worth = 5;
            // A draw of 0 to 30 gives the 50, then 1, 2, 3, 4 and 5 follow for draws up to 50, 70,
            // 80, 90 and 100. Reaching the 100 the judgement asks for takes at least two 50s.
            if (draw <= 30) {
                worth = 50;
            } else if (draw <= 50) {
                worth = 1;
            } else if (draw <= 70) {
                worth = 2;
            } else if (draw <= 80) {
                worth = 3;
            } else if (draw <= 90) {
                worth = 4;
            }
            targetName = worth == 50 ? "50" : std::to_string(worth) + "_in";
            ExerciseScoreSave += worth;
            break;
        }
        case EnemyType::Sarah: {
            int k = Draw(0, 2);
            int m = Draw(1, 5);
            static const char* kSuffix[] = {"_in", "_double", "_Triple"};
            // With m = 4 and k = 2 the worth is 12 and the name "12_Triple"; the name carries the
            // product, not the board number.
            int worth = m * (k + 1);
            targetName = std::to_string(worth) + kSuffix[k];
            ExerciseScoreSave += worth;
            break;
        }
        case EnemyType::Steve:
        case EnemyType::Bartender:
        case EnemyType::Bunny: {
            bool bunny = enemyName == EnemyType::Bunny;
            const char* special = bunny ? "60_Triple" : "50";
            int worth = bunny ? 60 : 50;
            bool take = true;
            // The first dart always takes the special target. Later ones do on 0 to 80, Steve's
            // last only on 0 to 30; otherwise the earlier name stays and nothing is added, which
            // puts the full sum out of reach.
            if (d > 0) {
                int draw = Draw(0, 100);
                bool steveLast = enemyName == EnemyType::Steve && d == 2;
                take = draw <= (steveLast ? 30 : 80);
            }
            if (take) {
                targetName = special;
                ExerciseScoreSave += worth;
            }
            break;
        }
    }
    // The judgement reads the sum and the name, so it must come before the reset.
    if (d == 2) {
        SuccessJudgmentZeroOne();
        isExercise = false;
        ExerciseScoreSave = 0;
    }
}

void EnemyManager::SuccessJudgmentZeroOne() {
    bool ok = false;
    bool notMiss = targetName != "miss";
    switch (enemyName) {
        case EnemyType::Charlie:
            ok = notMiss;
            break;
        case EnemyType::Bob:
            ok = ExerciseScoreSave >= 100 && notMiss;
            break;
        case EnemyType::Sarah:
            ok = true;
            break;
        case EnemyType::Steve:
            // Steve's event adds nothing but 50s, so 150 means all three darts took the target.
            ok = ExerciseScoreSave == 150;
            if (!ok) isSteaveMissZeroOne = true;
            break;
        case EnemyType::Bartender:
            ok = ExerciseScoreSave == 150;
            break;
        case EnemyType::Bunny:
            ok = ExerciseScoreSave == 180;
            break;
    }
    if (enemyName != EnemyType::Sarah) {
        Log::Info("ExerciseScoreSave: " + std::to_string(ExerciseScoreSave));
    }
    EmitCharacter(ok ? "succeed" : "fail");
    StartVerdict(ok, {4.3f, 2.7f});
}

}  // namespace darts
