#pragma once
// The match board's own geometry for the statistics: the tag under a point of the face in
// millimetres from the centre, from the same segment rules the board's colliders are built by.
#include "services/aim_map.h"

namespace darts {

BoardTagAt GameBoardTagAt();
// The score grid of the game's board, made once.
const ScoreGrid& GameScoreGrid();

}  // namespace darts
