#pragma once
// Easing curves and loop modes of the tweening facility, as small pure functions, with the
// names data files use for them.
#include <string_view>

namespace darts {

// The shape of a tween's progress from its start to its end value.
enum class EaseType {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
    Num
};

// What a tween does when it reaches its end; the numbers are the ones data files store.
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// The eased value at t in 0..1 (clamped; NaN reads as 0). Every curve gives exactly start at
// t = 0 and exactly end at t = 1, except Punch, which kicks away from start by up to about
// (end - start) and settles back exactly on start. Spring, Back and Elastic overshoot on the
// way. EaseOutExpo is start + (end - start) * (1 - 2^(-10 t)) for t below 1.
float Ease(EaseType type, float start, float end, float t);

// Data-file names ("linear", "easeOutExpo", "spring", "punch"; case does not matter).
// An unknown name is logged and reads as Linear.
EaseType ParseEase(std::string_view name);
std::string_view EaseName(EaseType type);

// "none", "loop", "pingPong" (case does not matter) or the digits 0..2. An unknown name is
// logged and reads as None.
LoopType ParseLoop(std::string_view name);
std::string_view LoopName(LoopType type);

}  // namespace darts
