#pragma once
// The menu's shared enumerations. StageSelectManager derives from this so that the rest of
// the game can name StageSelectManager::ClassType before the menu itself is included.
namespace darts {

struct StageSelectTypes {
    // The rule side: Standard plays zero-one, ScoreAttack plays Black Jack.
    enum class ClassType { Standard = 0, ScoreAttack = 1, Num = 2 };
    enum class CourseType { Straight = 0, UpDown = 1, Special = 2, Num = 3 };
    enum class LimitType { Time = 0, Arrow = 1, Num = 2 };
    enum class ClearType { Score = 0, Num = 1 };
};

}  // namespace darts
