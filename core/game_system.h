#pragma once
// The persistent root of the app's managers; it only keeps itself alive across scenes.
#include "core/singleton.h"

namespace darts {

class GameSystem : public Singleton<GameSystem> {
public:
    void OnCreate() override;
};

}  // namespace darts
