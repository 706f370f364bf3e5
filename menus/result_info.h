#pragma once
// The record a finished match hands to the win result screen.
#include <cstdint>
#include <string>

#include "match/stage_flow_base.h"
#include "menus/stage_select_types.h"

namespace darts {

struct ResultInfo {
    StageSelectTypes::ClassType classType = StageSelectTypes::ClassType::Standard;
    int32_t stageNo = 0;
    float timeLimit = 0;
    int32_t strokeLimit = 0;
    float clearTime = 0;
    // The darts the player threw in the match.
    int32_t clearStroke = 0;
    // The value sent to the stage's leaderboard.
    int64_t necessaryTime = 0;
    // The player's final sum: the zero-one remainder, the round total in Black Jack.
    int32_t score = 0;
    int32_t preWinNum = 0, preLoseNum = 0, preDrowNum = 0;
    StageFlowBase::BattleResult battleResult = StageFlowBase::BattleResult::Win;
    std::string blackJackSceneName;
};

}  // namespace darts
