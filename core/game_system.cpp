/*
 * Applies the persistent-manager rule on creation and ignores which way it went.
 */
#include "core/game_system.h"

namespace darts {

void GameSystem::OnCreate() {
    KeepFirstInstance();
}

}  // namespace darts
