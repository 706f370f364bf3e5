/*
 * Runs the opponent's creation and start steps: the settings check comes first, the start-up draws
 * follow, and a script of aim names can replace planning.
 */
#include "opponents/enemy_manager.h"

#include "platform/log.h"

namespace darts {

void EnemyManager::OnCreate() {
    SettingsCheck();
}

void EnemyManager::OnStart() {
    randomRoundZeroOne3 = Draw(0, 2);
    randomRoundZeroOne4 = Draw(0, 3);
    randomRoundBlackJack3 = {1, 2, 3};
    ShuffleRandomRound();
    if (auto* flow = StageFlowBase::Instance()) enemyName = flow->GetEnemyName();
}

void EnemyManager::SetScriptedTargets(std::vector<std::string> names) {
    mScript.assign(names.begin(), names.end());
    isScripted = !mScript.empty();
}

}  // namespace darts
