/*
 * Answers small questions about the pointer, the save folder and angles, and adds with a cap.
 * Nothing is kept between calls: the engine or platform is asked afresh each time, and the rest is
 * arithmetic on the arguments.
 */
#include "core/common.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/platform.h"
#include "platform/resources.h"

namespace darts {

Vec3 Common::GetTouchPosition() {
    Engine* engine = Engine::Current();
    if (!engine) return Vec3::Zero();
    const Input& input = engine->GetInput();
    PlatformKind platform = Device::Platform();
    if (platform == PlatformKind::Android || platform == PlatformKind::IPhone) {
        const Touch* touch = input.GetTouch(0);
        return touch ? Vec3(touch->position.x, touch->position.y, 0) : Vec3::Zero();
    }
    Vec2 p = input.PointerPosition();
    return {p.x, p.y, 0};
}

std::string Common::GetDocumentPath() {
    std::string dir = Resources::DataFolder();
    if (dir.empty()) return {};
    if (dir.back() != '/') dir += '/';
    return dir;
}

float Common::AxisAngleOnAxisPlane(Vec3 origin, Vec3 fromDirection, Vec3 toDirection, Vec3 axis) {
    // Taking away the part along axis leaves the direction within the plane, which holds only for
    // an axis of unit length.
    Vec3 projected = (toDirection - axis * Dot(axis, toDirection)).Normalized();
    // Rounding can push the product just past 1, where acos would give NaN.
    float cosine = Clamp(Dot(fromDirection, projected), -1.0f, 1.0f);
    float degrees = std::acos(cosine) * kRad2Deg;
    // acos yields only 0 to 180, so the cross product supplies the sign: around z, x to y is +90
    // and x to -y is -90.
    if (Dot(Cross(axis, fromDirection), projected) < 0) degrees = -degrees;
    return degrees;
}

float Common::NearAngle(float main, float lhs, float rhs) {
    const float candidates[6] = {lhs, rhs, lhs, rhs, lhs, rhs};
    // With main 350, lhs 10 and rhs 300 the plain distances are 340 and 50, but a turn less makes
    // lhs 20 away, so lhs wins.
    const float distances[6] = {std::fabs(main - lhs),          std::fabs(main - rhs),
                                std::fabs(main - lhs + 360.0f), std::fabs(main - rhs + 360.0f),
                                std::fabs(main - lhs - 360.0f), std::fabs(main - rhs - 360.0f)};
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (distances[i] < distances[best]) best = i;  // earlier wins a tie
    return candidates[best];
}

int32_t Common::SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so b alone tells which end was passed.
    return b > 0 ? INT32_MAX : INT32_MIN;
}

}  // namespace darts
