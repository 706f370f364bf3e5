#pragma once
// The player statistics as the match sees them: each booked dart and the match's decision go
// through this door, so the match never includes services/. The recorder registers itself
// while it lives; with none registered the match simply reports nothing.
#include <string>

namespace darts {

// World units per millimetre of the match's board (its 225.5 mm radius drawn 0.30 wide); the
// board art's own dimensions are checked against it.
inline constexpr float kBoardWorldPerMm = 0.30f / 225.5f;

// One booked dart, its points on the board face in millimetres from the board's centre
// (x to the player's right, y up, as the player sees the board).
struct DartLanding {
    bool player = true;
    std::string tag;
    int score = 0;
    int before = 0;  // the side's total before the dart (zero-one points left)
    bool bust = false;
    bool forced = false;
    bool hasAim = false;  // false when no aim point was known (a forced dart)
    float aimX = 0, aimY = 0;
    float landX = 0, landY = 0;
};

class StatsLink {
public:
    virtual ~StatsLink() = default;
    virtual void OnDart(const DartLanding& dart) = 0;
    // The match has been decided (not retired); the flow still holds its totals.
    virtual void OnMatchDecided() = 0;

    static StatsLink* Current();
    static void Register(StatsLink* link);
    static void Unregister(StatsLink* link);
};

}  // namespace darts
