#pragma once
// For scenes that lay out their darts beforehand: shows the second and third dart one after
// the other, each once the one before it has been thrown.
#include <vector>

#include "platform/component.h"

namespace darts {

class Darts;

class DartsManager : public Component {
public:
    void OnUpdate() override;

    std::vector<Weak<GameObject>> mDarts;  // the dart objects, the first one active
    std::vector<Weak<Darts>> test;         // their dart components, in the same order
    int shotCount = 0;
};

}  // namespace darts
