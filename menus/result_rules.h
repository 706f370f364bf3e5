#pragma once
// How a won match is ranked, scored and starred: pure rules, kept apart from the screen.
//
// The leaderboard value: the darts a zero-one win took (fewer ranks higher) and the game-point
// lead of a Black Jack win (more ranks higher). The saved score, which only a strictly higher
// one replaces, grows with the quality of a win so a better rank always comes with it:
// zero-one, the points thrown off plus 10 for every dart of the 24 left over (a finish in
// fewer darts scores more; a win on the lower remainder after round 8 scores less than any
// finish); Black Jack, 10 per point of lead plus the player's game points.
#include <cstdint>

namespace darts {

struct WinRecord {
    int64_t reportedValue = 0;
    int32_t score = 0;
    int32_t clearRank = 0;  // 1..3 stars
};

struct ResultRules {
    // Eight rounds of three darts.
    static constexpr int MAX_DARTS = 24;
    static constexpr int DART_BONUS = 10;
    // A zero-one finish within startCount / PAR_POINTS_PER_DART darts (rounded up) earns three
    // stars; a Black Jack lead of LEAD_FOR_THREE or LEAD_FOR_TWO earns three or two.
    static constexpr int PAR_POINTS_PER_DART = 30;
    static constexpr int LEAD_FOR_THREE = 6;
    static constexpr int LEAD_FOR_TWO = 3;

    static WinRecord ZeroOne(int startCount, int remainder, int dartsThrown);
    static WinRecord BlackJack(int playerGamePoint, int enemyGamePoint);
};

}  // namespace darts
