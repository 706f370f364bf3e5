/*
 * shotCount indexes both lists: once the dart there is shot, the count advances and the object at
 * the new index appears, stopping at 2.
 */
#include "darts/darts_manager.h"

#include "darts/darts.h"

namespace darts {

void DartsManager::OnUpdate() {
    if (shotCount < 0 || size_t(shotCount) >= test.size()) return;
    Darts* d = test[size_t(shotCount)].Get();
    if (!d || !d->IsShot() || shotCount > 1) return;
    shotCount += 1;
    if (size_t(shotCount) < mDarts.size()) {
        if (GameObject* next = mDarts[size_t(shotCount)].Get()) next->SetActive(true);
    }
}

}  // namespace darts
