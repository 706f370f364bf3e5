#pragma once
// The figures as words: the text of `darts --stats`, its JSON document, and the lines the
// statistics screens show. No engine.
#include <string>
#include <vector>

#include "services/aim_map.h"
#include "services/player_stats.h"

namespace darts {

struct StatsReport {
    std::string status;  // what opening the file said; empty when it simply opened
    std::vector<MatchRecord> matches;
    PlayerFigures all, last20;
    AimAdvice advice;
    std::vector<ScoreStore::StatDart> playerDarts;  // every match's, oldest first

    // Reads every match and the player's darts from an opened store.
    static StatsReport From(const ScoreStore& store, const ScoreGrid& grid);
    // The same without the aim map: the advice is only fitted (never ready), for a caller that
    // works the map out elsewhere from playerDarts.
    static StatsReport FromWithoutMap(const ScoreStore& store);
    std::string Text(bool jp) const;
    std::string Json() const;
    // "167.0", "-" when there is nothing to show.
    static std::string Fixed(double v, bool any);
};

}  // namespace darts
