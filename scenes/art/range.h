#pragma once
// The bow course's daylight range, made by code: grass with mowing stripes, the sky and far
// hills, the shooting line, distance markers, trees, the wind flag, the archer with the bow,
// the arrow and the ten-ring targets on their straw bosses.
#include "platform/math.h"

namespace darts {
class Engine;
class GameObject;
class LineRenderer;
}  // namespace darts

namespace darts::art {

// Face of a target in metres (the scoring width across it).
inline constexpr float kTargetFace = 1.22f;
// Height of the face's centre above its hinge.
inline constexpr float kTargetHeight = 1.3f;
// The arrow is built from its point (the object's origin) back along -z.
inline constexpr float kArrowLength = 0.8f;

struct RangeParts {
    GameObject* root = nullptr;
    GameObject* flagCloth = nullptr;  // the pivot the wind flag turns
};
// Ground, sky, line, markers every 10 m up to `far`, trees and the flag.
RangeParts BuildRange(Engine& e, float far);

struct ArcherParts {
    GameObject* root = nullptr;        // the archer's pivot (turns to aim)
    GameObject* bow = nullptr;         // the bow at the left hand
    GameObject* bone = nullptr;        // the string's nocking point, pulled back along its +z
    GameObject* gen = nullptr;         // the straight string at rest
    LineRenderer* string = nullptr;    // the string drawn through the nocking point
    GameObject* aimPointer = nullptr;  // the sight's ring, shown while ready
};
ArcherParts BuildArcher(Engine& e, GameObject* parent);

// The arrow's model below obj (point at the origin).
void BuildArrowModel(Engine& e, GameObject* obj);
// The face (ten rings) and boss below target, the legs below the hinge.
void BuildTargetModel(Engine& e, GameObject* target, GameObject* hinge);

}  // namespace darts::art
