/*
 * Turns a progress value into an eased one and translates curve and loop names to enum values and
 * back. Ease settles everything at or outside the ends itself and hands Fraction only values
 * strictly between 0 and 1, then scales the fraction to the start and end values. That split
 * matters because some curves, such as the exponential and elastic ones, only come close to one of
 * their ends. The name tables serve both directions: parsing scans them, while naming uses the
 * enum value as an index.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace darts {

namespace {

constexpr double kPiD = 3.14159265358979323846;
// With this value EaseInBack dips to about -0.1 near t = 0.42, a tenth of the distance.
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;
constexpr double kPunchPeriod = 0.3;

double InPow(double t, int n) {
    return std::pow(t, n);
}
double OutPow(double t, int n) {
    return 1 - std::pow(1 - t, n);
}
// The factor makes both halves meet at 0.5: for n = 3 the first tends to 4 * 0.125 = 0.5 at t =
// 0.5, and the second gives 1 - 1 / 2.
double InOutPow(double t, int n) {
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1 - std::pow(2 - 2 * t, n) / 2;
}

// Four parabolas, each shifted so that it touches 1 where it meets the next. The first reaches
// 7.5625 * (1 / 2.75)^2 = 1; the second bottoms out at 0.75 at t = 1.5 / 2.75 and is back at 1 at
// t = 2 / 2.75; the last ends on 1 at t = 1.
double OutBounce(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// The quarter-period shift puts the sine at -1 for t = 1, so the curve arrives at 1 there; near t
// = 0 the power shrinks the swing to about 0.001.
double InElastic(double t, double period) {
    const double s = period / 4;
    const double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPiD / period);
}

// Here the shift makes the curve start from -1 + 1 = 0, and near t = 1 the swing left is about
// 0.001.
double OutElastic(double t, double period) {
    const double s = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPiD / period) + 1;
}

// The fraction of the way from start to end, for t strictly inside 0..1.
double Fraction(EaseType type, double t) {
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseInQuad:
            return InPow(t, 2);
        case EaseType::EaseOutQuad:
            return OutPow(t, 2);
        case EaseType::EaseInOutQuad:
            return InOutPow(t, 2);
        case EaseType::EaseInCubic:
            return InPow(t, 3);
        case EaseType::EaseOutCubic:
            return OutPow(t, 3);
        case EaseType::EaseInOutCubic:
            return InOutPow(t, 3);
        case EaseType::EaseInQuart:
            return InPow(t, 4);
        case EaseType::EaseOutQuart:
            return OutPow(t, 4);
        case EaseType::EaseInOutQuart:
            return InOutPow(t, 4);
        case EaseType::EaseInQuint:
            return InPow(t, 5);
        case EaseType::EaseOutQuint:
            return OutPow(t, 5);
        case EaseType::EaseInOutQuint:
            return InOutPow(t, 5);
        case EaseType::EaseInSine:
            return 1 - std::cos(t * kPiD / 2);
        case EaseType::EaseOutSine:
            return std::sin(t * kPiD / 2);
        case EaseType::EaseInOutSine:
            return (1 - std::cos(kPiD * t)) / 2;
        case EaseType::EaseInExpo:
            return std::pow(2.0, 10 * (t - 1));
        case EaseType::EaseOutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case EaseType::EaseInOutExpo:
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, 10 - 20 * t)) / 2;
        case EaseType::EaseInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::EaseOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::EaseInOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        // At t = 0.5 this gives about 1.05, already past the end; towards t = 1 the wobble's
        // factor goes to 0 and the last factor to 1, which leaves t.
        case EaseType::Spring:
            // A damped wobble that settles on the end value.
            return (std::sin(t * kPiD * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
                   (1 + 1.2 * (1 - t));
        case EaseType::EaseInBounce:
            return 1 - OutBounce(1 - t);
        case EaseType::EaseOutBounce:
            return OutBounce(t);
        case EaseType::EaseInOutBounce:
            // Each half runs a whole bounce at double speed: t = 0.25 uses OutBounce(0.5) =
            // 0.765625 and gives about 0.117.
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case EaseType::EaseInBack: {
            const double s = kBackOvershoot;
            return t * t * ((s + 1) * t - s);
        }
        case EaseType::EaseOutBack: {
            const double s = kBackOvershoot;
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EaseType::EaseInOutBack: {
            // Halving the curve below would halve its dip too; the larger factor keeps the
            // overshoot at about 0.1.
            const double s = kBackOvershoot * 1.525;
            const double u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const double v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case EaseType::EaseInElastic:
            return InElastic(t, kElasticPeriod);
        case EaseType::EaseOutElastic:
            return OutElastic(t, kElasticPeriod);
        case EaseType::EaseInOutElastic: {
            const double period = kElasticPeriod * 1.5;
            const double u = 2 * t;
            if (u < 1) return InElastic(u, period) / 2;
            // Squeezes the 0..1 result into the upper half: 0 becomes 0.5 and 1 stays 1.
            return (OutElastic(u - 1, period) - 1) / 2 + 1;
        }
        case EaseType::Punch:
            // A decaying shake: starts towards the end value and dies out on the start.
            return std::pow(2.0, -10 * t) * std::sin(t * 2 * kPiD / kPunchPeriod);
        case EaseType::Num:
            break;
    }
    return t;
}

struct EaseNameEntry {
    EaseType type;
    std::string_view name;
};

// Entries must stand in EaseType order, since EaseName indexes the table by the enum value. An
// entry left out still compiles, with an empty name at the end.
constexpr std::array<EaseNameEntry, size_t(EaseType::Num)> kEaseNames{{
    {EaseType::Linear, "linear"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
    {EaseType::Punch, "punch"},
}};

// The position in this table is the LoopType number.
constexpr std::array<std::string_view, 3> kLoopNames{"none", "loop", "pingPong"};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

float Ease(EaseType type, float start, float end, float t) {
    // Written as a negation so that NaN lands here too, as NaN > 0 is false.
    if (!(t > 0)) return start;
    if (t >= 1) return type == EaseType::Punch ? start : end;
    return float(double(start) + (double(end) - double(start)) * Fraction(type, t));
}

EaseType ParseEase(std::string_view name) {
    for (const auto& e : kEaseNames)
        if (SameName(e.name, name)) return e.type;
    Log::Error("unknown ease type \"" + std::string(name) + "\"; using linear");
    return EaseType::Linear;
}

std::string_view EaseName(EaseType type) {
    // A negative value turns into a huge index here and so falls back to "linear".
    size_t i = size_t(type);
    return i < kEaseNames.size() ? kEaseNames[i].name : "linear";
}

LoopType ParseLoop(std::string_view name) {
    // A single digit matches by position: "2" equals '0' + 2 and yields PingPong.
    for (size_t i = 0; i < kLoopNames.size(); ++i)
        if (SameName(kLoopNames[i], name) || (name.size() == 1 && name[0] == char('0' + i)))
            return LoopType(i);
    Log::Error("unknown loop type \"" + std::string(name) + "\"; using none");
    return LoopType::None;
}

std::string_view LoopName(LoopType type) {
    size_t i = size_t(type);
    return i < kLoopNames.size() ? kLoopNames[i] : "none";
}

}  // namespace darts
