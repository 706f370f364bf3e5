/*
 * Stateless arithmetic for the course mode: each function turns plain numbers into an index, a
 * ring, display digits, a yes or no, or a camera angle.
 */
#include "course_mode/course_rules.h"

#include <cmath>

namespace darts::course {

int ChooseWindIndex(const std::vector<CourseInfo::WindData>& patterns, int draw) {
    if (patterns.empty()) return -1;
    int sum = 0;
    for (size_t i = 0; i < patterns.size(); ++i) {
        sum += patterns[i].percent;
        if (sum >= draw) return int(i);
    }
    return 0;
}

int RingOf(float m, float w) {
    // The negated tests also catch NaN. Otherwise m 2.5 on w 10 gives 7.5, cut to 7, plus 1: ring
    // 8.
    if (!(w > 0) || !(m <= w)) return 0;
    int ring = int((w - m) / w * 10.0f) + 1;
    return ring > 10 ? 10 : ring;
}

int LimitTimeDigits(float seconds) {
    if (!(seconds > 0)) return 0;
    int whole = int(seconds);
    return whole % 60 + 100 * (whole / 60);
}

int ClearTimeDigits(float seconds, float limit) {
    return LimitTimeDigits(limit - seconds) + 1;
}

int WindArrowIndex(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -45 becomes 315 and picks arrow 7.
    if (d < 0) d += 360.0f;
    return int(d / 45.0f) % 8;
}

bool IsCourseOut(float d, float mostFar, float mostNear, float margin, bool targetInView) {
    if (d > mostFar + margin) return true;
    return d > mostNear + margin && !targetInView;
}

float DrawFieldOfView(float drawFraction, float fildeView) {
    return 40.0f - drawFraction * fildeView;
}

}  // namespace darts::course
