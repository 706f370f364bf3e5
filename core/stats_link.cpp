/*
 * Stores the one recorder, unowned; registering again replaces it, and unregistering a replaced
 * recorder does nothing.
 */
#include "core/stats_link.h"

namespace darts {

namespace {
StatsLink* gStats = nullptr;
}

StatsLink* StatsLink::Current() {
    return gStats;
}

void StatsLink::Register(StatsLink* link) {
    gStats = link;
}

void StatsLink::Unregister(StatsLink* link) {
    if (gStats == link) gStats = nullptr;
}

}  // namespace darts
