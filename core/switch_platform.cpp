#include "core/switch_platform.h"

namespace darts {

// Done on every platform alike; the desktop build shows the Android variant too.
void SwitchPlatform::OnStart() {
    if (GameObject* o = iPhoneObj.Get()) o->SetActive(false);
    if (GameObject* o = androidObj.Get()) o->SetActive(true);
}

}  // namespace darts
