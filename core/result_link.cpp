/*
 * Keeps one unowned pointer: a later registration replaces the earlier one, and a stale unregister
 * changes nothing.
 */
#include "core/result_link.h"

namespace darts {

namespace {
ResultLink* gLink = nullptr;
}

ResultLink* ResultLink::Current() {
    return gLink;
}

void ResultLink::Register(ResultLink* link) {
    gLink = link;
}

void ResultLink::Unregister(ResultLink* link) {
    if (gLink == link) gLink = nullptr;
}

}  // namespace darts
