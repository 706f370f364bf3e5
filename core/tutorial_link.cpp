/*
 * Remembers the latest registered tutorial without owning it; one that was already replaced cannot
 * clear the newer entry.
 */
#include "core/tutorial_link.h"

namespace darts {

namespace {
TutorialLink* gLink = nullptr;
}

TutorialLink* TutorialLink::Current() {
    return gLink;
}

void TutorialLink::Register(TutorialLink* link) {
    gLink = link;
}

void TutorialLink::Unregister(TutorialLink* link) {
    if (gLink == link) gLink = nullptr;
}

}  // namespace darts
