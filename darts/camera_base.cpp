/*
 * Switches a camera on or off through its scene object.
 */
#include "darts/camera_base.h"

#include "platform/object.h"

namespace darts {

void CameraBase::SetActive(bool active) {
    Object().SetActive(active);
}

}  // namespace darts
