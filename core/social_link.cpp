/*
 * Holds the registered service without owning it; the last registration wins, and a replaced
 * service cannot clear its successor.
 */
#include "core/social_link.h"

namespace darts {

namespace {
SocialLink* gLink = nullptr;
}

SocialLink* SocialLink::Current() {
    return gLink;
}

void SocialLink::Register(SocialLink* link) {
    gLink = link;
}

void SocialLink::Unregister(SocialLink* link) {
    if (gLink == link) gLink = nullptr;
}

}  // namespace darts
