#pragma once
// The two small components of the board: the face texture chosen for the rule set, and the
// centre marker announced to the match.
#include <string>

#include "platform/component.h"

namespace darts {

// Picks the board face: printed numbers for zero-one and the tutorial, a plain face for
// Black Jack, where the separate number sprites stand for them.
class SetDartsCabinet : public Component {
public:
    std::string boardTextureNum = "board_num";
    std::string boardTextureNumNone = "board_num_none";
    void OnStart() override;
};

// Hands its own node to the match as the board's centre.
class CenterPoint : public Component {
public:
    void OnStart() override;
};

}  // namespace darts
