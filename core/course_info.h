#pragma once
// One playable stage as the menu describes it: the scene to load, its limits, star
// thresholds and leaderboard identifiers, and the side and number it was chosen under.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "menus/stage_select_types.h"

namespace darts {

struct CourseInfo {
    // One wind pattern of a target course.
    struct WindData {
        int32_t angle = 0;    // degrees
        int32_t percent = 0;  // chance
        int32_t power = 0;
    };

    std::string sceneName;
    float distance = 0;
    StageSelectTypes::LimitType limitType = StageSelectTypes::LimitType::Time;
    float limitNum = 0;
    StageSelectTypes::ClearType clearType = StageSelectTypes::ClearType::Score;
    int32_t clearNum = 0;
    std::vector<WindData> windData;
    // Indexed by Game::ResultStarInfo.
    std::array<int32_t, 3> resultStarInfo{};
    std::string leaderBoardID_iPhone;
    std::string leaderBoardID_android;
    StageSelectTypes::ClassType classType = StageSelectTypes::ClassType::Standard;
    int32_t stageNo = 0;

    StageSelectTypes::ClassType ClassType() const { return classType; }
    void SetClassType(StageSelectTypes::ClassType c) { classType = c; }
    int32_t StageNo() const { return stageNo; }
    void SetStageNo(int32_t n) { stageNo = n; }
};

}  // namespace darts
