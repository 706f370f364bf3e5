#pragma once
// Small helpers shared by every layer: where the finger is, where the save files go, and a
// few angle helpers and unit constants.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/math.h"

namespace darts {

class Common {
public:
    static constexpr float UnitLbs = 2.20459f;  // pounds per kilogram
    static constexpr float UnitIn = 0.393701f;  // inches per centimetre
    static constexpr float UnitFt = 3.28084f;   // feet per metre

    // Phones: the first touch (zero when no finger is down); elsewhere the mouse. Pixels from
    // the lower left corner, z = 0.
    static Vec3 GetTouchPosition();
    // The folder the save files live in, with a trailing "/": the per-user data folder.
    // Empty when that folder cannot be made, so nothing is written beside the program.
    static std::string GetDocumentPath();
    // Signed degrees from fromDirection to toDirection seen in the plane across axis; the
    // origin is not used.
    static float AxisAngleOnAxisPlane(Vec3 origin, Vec3 fromDirection, Vec3 toDirection, Vec3 axis);
    // lhs or rhs, whichever lies nearer to main around a 360-degree circle.
    static float NearAngle(float main, float lhs, float rhs);
    // a + b held at the ends of the 32-bit range: a counter at its top stays there instead of
    // wrapping round to a negative number (and a saved one never reads back as one).
    static int32_t SaturatingAdd(int32_t a, int32_t b);
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
};

}  // namespace darts
