#pragma once
// The aiming input of a dart. For now it registers with the match and carries out what the
// time gauges ask of it: at a Black Jack time-up it puts the side to throw out of the round.
// The press, drag and flick come with the throwing work.
#include "platform/component.h"

namespace darts {

class Darts;

class DartsController : public Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    // The dart this controller throws; found on the same object when not set.
    Darts* darts = nullptr;
};

}  // namespace darts
