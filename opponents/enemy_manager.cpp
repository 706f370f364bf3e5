#include "opponents/enemy_manager.h"

#include "platform/log.h"

namespace darts {

void EnemyManager::SetScriptedTargets(std::vector<std::string> names) {
    mScript.assign(names.begin(), names.end());
}

std::string EnemyManager::GetEnemyScore(int no) {
    if (mScript.empty()) {
        Log::Info("EnemyManager: no aim point left for dart " + std::to_string(no) +
                  ", aiming at miss1");
        return "miss1";
    }
    std::string name = mScript.front();
    mScript.pop_front();
    return name;
}

void EnemyManager::SuccessJudgmentBlackJack(bool success) {
    (success ? successCount : failureCount) += 1;
}

}  // namespace darts
