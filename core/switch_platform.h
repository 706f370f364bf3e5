#pragma once
// Shows the Android variant of a screen element in place of the iPhone one.
#include "platform/component.h"

namespace darts {

class SwitchPlatform : public Component {
public:
    Weak<GameObject> iPhoneObj;
    Weak<GameObject> androidObj;

    void OnStart() override;
};

}  // namespace darts
