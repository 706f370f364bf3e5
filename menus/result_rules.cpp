/*
 * Turns a won match's final numbers into a WinRecord, clamping odd input first so that neither
 * rule yields a negative score.
 */
#include "menus/result_rules.h"

#include <algorithm>

namespace darts {

WinRecord ResultRules::ZeroOne(int startCount, int remainder, int dartsThrown) {
    int darts = std::clamp(dartsThrown, 0, MAX_DARTS);
    int thrownOff = std::max(0, startCount - std::max(0, remainder));
    WinRecord r;
    r.reportedValue = darts;
    if (remainder > 0) {
        r.score = thrownOff;
        r.clearRank = 1;
        return r;
    }
    r.score = thrownOff + DART_BONUS * (MAX_DARTS - darts);
    // Integer division rounded up: a start of 301 gives (301 + 29) / 30 = 11, so 11 darts earn
    // three stars and 12 earn two.
    int par = (std::max(0, startCount) + PAR_POINTS_PER_DART - 1) / PAR_POINTS_PER_DART;
    r.clearRank = darts <= par ? 3 : 2;
    return r;
}

WinRecord ResultRules::BlackJack(int playerGamePoint, int enemyGamePoint) {
    int lead = std::max(0, playerGamePoint - enemyGamePoint);
    WinRecord r;
    r.reportedValue = lead;
    r.score = 10 * lead + std::max(0, playerGamePoint);
    r.clearRank = lead >= LEAD_FOR_THREE ? 3 : lead >= LEAD_FOR_TWO ? 2 : 1;
    return r;
}

}  // namespace darts
