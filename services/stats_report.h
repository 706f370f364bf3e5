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

    // Reads every match and the player's darts from an opened store.
    static StatsReport From(const ScoreStore& store, const ScoreGrid& grid);
    std::string Text(bool jp) const;
    std::string Json() const;
    // "167.0", "-" when there is nothing to show.
    static std::string Fixed(double v, bool any);
};

}  // namespace darts
