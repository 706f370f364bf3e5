#pragma once
// Script commands of the bow mode: draw, aim and release through the real aiming pad.
#include "platform/math.h"

namespace darts {
class Engine;
class GameObject;
}  // namespace darts

namespace darts::course {

void RegisterCourseScript();

// The knob input (each axis -1..1) that sends an arrow into the face of target, offset by
// (dx, dy) metres across it, allowing for gravity, the wind and the target's own motion.
Vec2 AimInputFor(Engine& e, GameObject& target, float dx, float dy, Vec3 targetVelocity);

}  // namespace darts::course
