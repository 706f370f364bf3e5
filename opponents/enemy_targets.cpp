// The opponent's tables, target names and start-up draws.
#include <algorithm>

#include "opponents/enemy_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

// Every key in the order the board offers them: per score value the plain single, the
// double, the inner single and the treble that make it, the bull in its place, then the misses.
std::array<std::string, EnemyManager::TARGET_NAME_NUM> BuildTargetNames() {
    // The names fill the array exactly: 20 plain singles, 20 doubles, 20 inner singles, 20
    // trebles, the bull and 10 misses make 91. A value of 6, for example, adds "6", "6_double",
    // "6_in" and "6_Triple". A change to these conditions must keep TARGET_NAME_NUM in step, or i
    // runs past the end or leaves empty names.
    std::array<std::string, EnemyManager::TARGET_NAME_NUM> names;
    size_t i = 0;
    for (int v = 1; v <= 60; ++v) {
        std::string n = std::to_string(v);
        if (v <= 20) names[i++] = n;
        if (v % 2 == 0 && v <= 40) names[i++] = n + "_double";
        if (v <= 20) names[i++] = n + "_in";
        if (v % 3 == 0) names[i++] = n + "_Triple";
        if (v == 50) names[i++] = n;
    }
    for (int m = 1; m <= 10; ++m) names[i++] = "miss" + std::to_string(m);
    return names;
}

}  // namespace

const std::vector<int> EnemyManager::BlankList = {0,  23, 25, 29, 31, 35, 37, 41, 43, 44,
                                                  46, 47, 49, 52, 53, 55, 56, 58, 59};
const std::vector<int> EnemyManager::BlankList20over = {23, 25, 29, 31, 35, 37};
const std::vector<int> EnemyManager::BlankList40over = {41, 43, 44, 46, 47, 49,
                                                        52, 53, 55, 56, 58, 59};
const std::vector<int> EnemyManager::BlankList50over = {52, 53, 55, 56, 58, 59};

const std::array<std::string, EnemyManager::TARGET_NAME_NUM>& EnemyManager::TargetName() {
    static const auto names = BuildTargetNames();
    return names;
}

bool EnemyManager::IsTargetName(std::string_view name) {
    const auto& names = TargetName();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool EnemyManager::IsBlank(int v, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

int EnemyManager::Draw(int lo, int hi) {
    return GetEngine().Rng().RangeInclusive(lo, hi);
}

// Must run once, since each run with valid settings raises maxScore again. The fallback returns
// before that step because its maxScore, 25 to 29, already serves as the exclusive bound; with a
// minimum of 20 to 24 the range always holds at least one total.
void EnemyManager::SettingsCheck() {
    bool valid = minScore >= SETTING_MIN_SCORE && minScore <= SETTING_MAX_SCORE &&
                 maxScore >= SETTING_MIN_SCORE && maxScore <= SETTING_MAX_SCORE;
    auto* flow = StageFlowBase::Instance();
    bool zeroOne = flow && flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne;
    if (!valid && zeroOne) {
        Log::Info("EnemyManager: minScore " + std::to_string(minScore) + " / maxScore " +
                  std::to_string(maxScore) + " outside 3 to 150, using a small range");
        minScore = Draw(20, 24);
        maxScore = Draw(25, 29);
        return;
    }
    maxScore += 1;
}

void EnemyManager::ShuffleRandomRound() {
    // Draws a whole batch and throws it away if a number repeats in it. The budget counts single
    // draws, so a batch of 5 gets 25 full tries within 128; when it runs out the array keeps the
    // last numbers written, repeats included.
    auto fill = [this](int* round, int n) {
        constexpr int kMaxDraws = 128;
        int draws = 0;
        bool distinct = true;
        int pos = 0;
        while (draws < kMaxDraws) {
            round[pos] = Draw(1, StageFlowBase::MAX_ROUND);
            ++draws;
            for (int j = 0; j < pos; ++j) {
                if (round[j] == round[pos]) distinct = false;
            }
            if (++pos == n) {
                if (distinct) return;
                pos = 0;
                distinct = true;
            }
        }
    };
    fill(randomRound3.data(), int(randomRound3.size()));
    fill(randomRound4.data(), int(randomRound4.size()));
    fill(randomRound5.data(), int(randomRound5.size()));
}

std::string EnemyManager::ScoreTargetName(int v) {
    std::string name = std::to_string(v);
    // The double wins over the treble here, so 24 becomes "24_double" and 27 "27_Triple"; 50 stays
    // "50".
    if (v > 20) {
        if (v % 2 == 0 && v <= 40) return name + "_double";
        if (v % 3 == 0) return name + "_Triple";
        return name;
    }
    // An even value takes the double on 98 to 100, 3 times in 100, and a multiple of three the
    // treble on 95 to 100, 6 in 100. What is left goes to the inner single 91 times in 100.
    if (v % 2 == 0 && Draw(1, 100) >= 98) return name + "_double";
    if (v % 3 == 0 && Draw(1, 100) >= 95) return name + "_Triple";
    return Draw(1, 100) >= 10 ? name + "_in" : name;
}

void EnemyManager::ShuffleOverScore(int minRandom, int maxRandom, int probabilityOver,
                                    const std::vector<int>& blankList) {
    // A probability of 0 never replaces the name and 100 always does.
    if (Draw(0, 99) >= probabilityOver) return;
    int v = Draw(minRandom, maxRandom - 1);
    // The callers' ranges always hold allowed values; the guard only keeps a bad call finite.
    for (int tries = 0; IsBlank(v, blankList) && tries < 10000; ++tries) {
        v = Draw(minRandom, maxRandom - 1);
    }
    targetName = std::to_string(v);
    // The treble comes first here, unlike in ScoreTargetName: 24 becomes "24_Triple". 50 is left
    // bare because that is the bull's name.
    if (v % 3 == 0) {
        targetName += "_Triple";
    } else if (v != 50 && v % 2 == 0) {
        targetName += "_double";
    }
}

void EnemyManager::TargetNameErrorCheck() {
    // A bare "miss" is not in the table either, so the caller must add its number first.
    if (!IsTargetName(targetName)) targetName = "5_in";
}

const char* EnemyManager::CharaSuffix(int enemy) {
    switch (enemy) {
        case 0:
            return "_charlie";
        case 1:
            return "_bob";
        case 2:
            return "_sarah";
        case 3:
            return "_steve";
        case 4:
            return "_bartender";
        default:
            return "_bunny";
    }
}

const char* EnemyManager::EnemyName(EnemyType e) {
    switch (e) {
        case EnemyType::Charlie:
            return "Charlie";
        case EnemyType::Bob:
            return "Bob";
        case EnemyType::Sarah:
            return "Sarah";
        case EnemyType::Steve:
            return "Steve";
        case EnemyType::Bartender:
            return "Bartender";
        case EnemyType::Bunny:
            break;
    }
    return "Bunny";
}

}  // namespace darts
