/*
 * Adapts the match board's segment rules, which take an angle in degrees and a scaled radius, to
 * the x and y millimetres of the statistics.
 */
#include "scenes/stats_board.h"

#include <cmath>

#include "scenes/art/dartboard.h"

namespace darts {

BoardTagAt GameBoardTagAt() {
    return [](double x, double y) {
        BoardDims dims;
        double angle = std::atan2(y, x) * 180.0 / 3.14159265358979323846;
        double r = std::sqrt(x * x + y * y) * dims.Scale();
        return SegmentAt(float(angle), float(r), dims);
    };
}

const ScoreGrid& GameScoreGrid() {
    static const ScoreGrid grid = ScoreGrid::Make(GameBoardTagAt());
    return grid;
}

}  // namespace darts
