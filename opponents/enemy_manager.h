#pragma once
// The opponent as far as the match needs it now: its planning calls, the aim-point name for
// each of its darts and its Black Jack character hook. Until the opponents' own strategy is
// in, the aim names come from a script that a scene or a test hands in.
#include <deque>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace darts {

class EnemyManager : public Singleton<EnemyManager> {
public:
    enum class CPUSelect { Charlie = 0, Bob = 1, Sarah = 2, Steve = 3, Bartender = 4, Bunny = 5 };

    // The aim-point names the opponent's darts take, in throwing order.
    void SetScriptedTargets(std::vector<std::string> names);

    void ZeroOneScoreShuffle() { ++zeroOneShuffleCount; }
    void BlackJackScoreShuffle() { ++blackJackShuffleCount; }
    // The aim-point name (a child of "TargetList") for the opponent's dart number no.
    std::string GetEnemyScore(int no);

    bool IsPersonality() const { return isPersonality; }
    void SetIsPersonality(bool v) { isPersonality = v; }
    void SuccessJudgmentBlackJack(bool success);

    int zeroOneShuffleCount = 0;
    int blackJackShuffleCount = 0;
    int successCount = 0, failureCount = 0;

private:
    std::deque<std::string> mScript;
    bool isPersonality = false;
};

}  // namespace darts
