/*
 * Checks the easing curves as plain functions first, then whole tweens inside an Engine that is
 * stepped by hand. The engine tests make objects that carry a Probe, start tweens on them through
 * Tween, run a counted number of frames and compare transforms and recorded callbacks with values
 * worked out from the clock. Callbacks are found by the strings in TweenParams, which have to
 * match the names Probe exposes. The global allocation functions are replaced as well, so that the
 * last test can compare a counter before and after advancing.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/ease.h"

using namespace darts;

// Counts heap allocations so the steady-state test can prove advancing allocates nothing.
// The sanitizers bring their own allocator, so there the count is not kept.
#if defined(__SANITIZE_ADDRESS__)
#define TWEEN_TEST_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWEEN_TEST_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TWEEN_TEST_COUNTS_ALLOCATIONS
// Defined as 0 or 1 in either case, so it works both in the #if below and in an ordinary if inside
// the test.
#define TWEEN_TEST_COUNTS_ALLOCATIONS 1
#endif

namespace {
// Grows with allocations from anywhere in the program, so only the difference between two readings
// means something.
long gAllocations = 0;
}
#if TWEEN_TEST_COUNTS_ALLOCATIONS
// Replaces the allocator for the whole test program. The standard array form of new calls this one
// by default, so arrays and containers are counted too. malloc(0) may return null, which would be
// taken for a failure, so at least one byte is asked for.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Reports failure by returning null instead of throwing, as callers of the nothrow form expect.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}
// Paired with the malloc above, which the compiler cannot see once these are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may pick this form when it knows the size. It has to be replaced along with the
// others, since the memory came from malloc and must go back through free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace {

constexpr double kFrame = 1.0 / 60;

// Lets the tests walk the curves by number. It relies on the enumerators running without gaps from
// 0 up to, but not including, Num.
EaseType EaseAt(int i) {
    return EaseType(i);
}

// --- Curves ---

struct CurveFamily {
    // The order matters, as the table below fills these by position and the mirror test compares
    // one against another.
    EaseType in, out, inOut;
};

// Linear, Spring and Punch are absent because they have no in, out and in-out variants to compare.
const CurveFamily kFamilies[] = {
    {EaseType::EaseInQuad, EaseType::EaseOutQuad, EaseType::EaseInOutQuad},
    {EaseType::EaseInCubic, EaseType::EaseOutCubic, EaseType::EaseInOutCubic},
    {EaseType::EaseInQuart, EaseType::EaseOutQuart, EaseType::EaseInOutQuart},
    {EaseType::EaseInQuint, EaseType::EaseOutQuint, EaseType::EaseInOutQuint},
    {EaseType::EaseInSine, EaseType::EaseOutSine, EaseType::EaseInOutSine},
    {EaseType::EaseInExpo, EaseType::EaseOutExpo, EaseType::EaseInOutExpo},
    {EaseType::EaseInCirc, EaseType::EaseOutCirc, EaseType::EaseInOutCirc},
    {EaseType::EaseInBounce, EaseType::EaseOutBounce, EaseType::EaseInOutBounce},
    {EaseType::EaseInBack, EaseType::EaseOutBack, EaseType::EaseInOutBack},
    {EaseType::EaseInElastic, EaseType::EaseOutElastic, EaseType::EaseInOutElastic},
};

// Sorts the curves for the range check. A new curve that leaves the span between start and end
// must be listed here or the check fails, and a listed one that stays inside fails as well. Punch
// is listed though its peak stays short of the end, since it swings back past the start.
bool Overshoots(EaseType t) {
    switch (t) {
        case EaseType::Spring:
        case EaseType::EaseInBack:
        case EaseType::EaseOutBack:
        case EaseType::EaseInOutBack:
        case EaseType::EaseInElastic:
        case EaseType::EaseOutElastic:
        case EaseType::EaseInOutElastic:
        case EaseType::Punch:
            return true;
        default:
            return false;
    }
}

}  // namespace

TEST(Ease, EveryCurveStartsAndEndsExactlyAndStaysFinite) {
    // Awkward end points, so that start + (end - start) would miss by a rounding step.
    const float start = 0.1f, end = 0.7f;
    for (int i = 0; i < int(EaseType::Num); ++i) {
        EaseType type = EaseAt(i);
        SCOPED_TRACE(std::string(EaseName(type)));
        EXPECT_EQ(Ease(type, start, end, 0), start);
        // Punch is a kick that comes back, so at t = 1 it is expected on the start and not on the
        // end.
        EXPECT_EQ(Ease(type, start, end, 1), type == EaseType::Punch ? start : end);
        EXPECT_EQ(Ease(type, start, end, -0.5f), start) << "t is clamped below";
        EXPECT_EQ(Ease(type, start, end, 1.5f), type == EaseType::Punch ? start : end);
        // A NaN compares false with everything and could slip through a simple clamp, so it is
        // pinned to the start here.
        EXPECT_EQ(Ease(type, start, end, std::nanf("")), start);
        float lo = 1e9f, hi = -1e9f;
        // Samples the inside of the curve only, from 0.005 to 0.995; both ends were compared
        // exactly above.
        for (int k = 1; k < 200; ++k) {
            float v = Ease(type, start, end, k / 200.0f);
            ASSERT_TRUE(std::isfinite(v));
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        if (!Overshoots(type)) {
            EXPECT_GE(lo, start - 1e-6f);
            EXPECT_LE(hi, end + 1e-6f);
        } else {
            // The margin of 1e-3 is far wider than float rounding, so noise cannot pass for an
            // overshoot.
            EXPECT_TRUE(lo < start - 1e-3f || hi > end + 1e-3f) << "expected an overshoot";
        }
    }
}

TEST(Ease, FamiliesMirrorAndMeetInTheMiddle) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(std::string(EaseName(f.in)));
        // Half way in time must be half way in value, because there the accelerating half hands
        // over to the slowing one.
        EXPECT_NEAR(Ease(f.inOut, 0, 1, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.85f}) {
            // An ease-out is the ease-in played backwards; an in-out is point-symmetric.
            EXPECT_NEAR(Ease(f.in, 0, 1, t), 1 - Ease(f.out, 0, 1, 1 - t), 1e-5f) << t;
            // For t = 0.1 this holds the value at 0.1 against one minus the value at 0.9.
            EXPECT_NEAR(Ease(f.inOut, 0, 1, t), 1 - Ease(f.inOut, 0, 1, 1 - t), 1e-5f) << t;
        }
    }
    // A few fixed points of the classic curves.
    EXPECT_FLOAT_EQ(Ease(EaseType::Linear, 2, 6, 0.25f), 3);
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseInQuad, 0, 1, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseInCubic, 0, 1, 0.5f), 0.125f);
    // Worked out as 1 - 0.5^4.
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseOutQuart, 0, 1, 0.5f), 0.9375f);
    // The first half of this curve is 16 * t^5, which gives 1/64 at a quarter and reaches exactly
    // one half at t = 0.5.
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseInOutQuint, 0, 1, 0.25f), 16 * std::pow(0.25f, 5));
    // A third of the quarter turn is 30 degrees, whose sine is one half.
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseOutSine, 0, 1, 1 / 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseOutBounce, 0, 1, 1 / 2.75f), 1) << "first touch down";
    EXPECT_LT(Ease(EaseType::EaseInBack, 0, 1, 0.3f), 0) << "backs up before it goes";
    EXPECT_GT(Ease(EaseType::EaseOutBack, 0, 1, 0.7f), 1);
    EXPECT_GT(Ease(EaseType::Spring, 0, 1, 0.5f), 1);
    // Curves scale with the distance, whichever the direction.
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseInQuad, 10, 6, 0.5f), 9);
}

TEST(Ease, ExponentialEaseOutIsTheFadeFormula) {
    const float start = 3, end = -5;
    // Stops short of 1 on purpose. There the bare formula gives 1 - 2^-10, about 0.999, while Ease
    // returns the end value itself. At t = 0.1 the factor is one half, so the value is 3 - 4 = -1.
    for (float t : {0.05f, 0.1f, 0.25f, 0.5f, 0.9f, 0.999f}) {
        double expected = start + (end - start) * (1 - std::pow(2.0, -10.0 * t));
        EXPECT_FLOAT_EQ(Ease(EaseType::EaseOutExpo, start, end, t), float(expected)) << t;
    }
}

TEST(Ease, PunchKicksTowardsTheEndAndSettlesOnTheStart) {
    const float start = 2, end = 3;  // a kick of one unit
    float peak = start;
    for (int k = 1; k < 100; ++k)
        peak = std::max(peak, Ease(EaseType::Punch, start, end, k / 100.f));
    // The end value sets the strength of the kick: the peak passes half of it but does not reach
    // it.
    EXPECT_GT(peak, start + 0.5f);
    EXPECT_LT(peak, end);
    EXPECT_NEAR(Ease(EaseType::Punch, start, end, 0.9f), start, 0.01f) << "dies out";
}

TEST(EaseNames, EveryCurveAndLoopReadsBackByNameAndBadNamesFallBack) {
    for (int i = 0; i < int(EaseType::Num); ++i)
        EXPECT_EQ(ParseEase(EaseName(EaseAt(i))), EaseAt(i)) << EaseName(EaseAt(i));
    EXPECT_EQ(ParseEase("easeOutExpo"), EaseType::EaseOutExpo);
    // The first letter may be upper or lower case.
    EXPECT_EQ(ParseEase("EaseOutExpo"), EaseType::EaseOutExpo);
    EXPECT_EQ(ParseEase("spring"), EaseType::Spring);
    EXPECT_EQ(ParseEase("punch"), EaseType::Punch);
    EXPECT_EQ(ParseLoop("none"), LoopType::None);
    EXPECT_EQ(ParseLoop("loop"), LoopType::Loop);
    EXPECT_EQ(ParseLoop("pingPong"), LoopType::PingPong);
    // A number in text form is accepted as the position of the loop type.
    EXPECT_EQ(ParseLoop("2"), LoopType::PingPong);
    // The lookups that follow are meant to fail. The setting is static and would carry over into
    // later tests, so it is switched back at the end.
    Log::SetQuiet(true);
    EXPECT_EQ(ParseEase("easeOutWobble"), EaseType::Linear);
    EXPECT_EQ(ParseEase(""), EaseType::Linear);
    EXPECT_EQ(ParseLoop("forever"), LoopType::None);
    // One past the last loop type, so the number is turned down and the fallback applies.
    EXPECT_EQ(ParseLoop("3"), LoopType::None);
    Log::SetQuiet(false);
}

// --- Tweens in a running engine ---

namespace {

// Receives a tween's callbacks by name and records them.
struct Probe : Component {
    int done = 0;
    int updates = 0;
    float lastValue = 0;
    Vec3 lastVec;
    // Copied inside the callback, so it shows where the object stood at that moment and not where
    // it was after the frame.
    Vec3 positionAtDone;
    unsigned long long doneFrame = 0;
    // Runs in the middle of the completion, which lets a test start or stop tweens from there. The
    // lambdas capture test locals by reference, so those must outlive the frames that are run.
    std::function<void(Probe&)> whenDone;
    std::function<void(Probe&)> whenUpdated;  // from the per-frame callback
    bool destroySelfOnUpdate = false;
    bool stopOnUpdate = false;  // on the update that reaches the end value

    // Records everything before it calls the hook, so whatever the hook does to the tweens cannot
    // change what was noted.
    void OnDone() {
        ++done;
        positionAtDone = GetTransform().Position();
        doneFrame = GetEngine().GetTime().frameCount;
        if (whenDone) whenDone(*this);
    }
    // The engine's own per-frame callback, not a tween's. It needs no entry in Expose.
    void OnUpdate() override {
        if (whenUpdated) whenUpdated(*this);
    }
    void OnValue(float v) {
        ++updates;
        lastValue = v;
    }
    // Notes the value first and acts afterwards, as the object may be on its way out once Destroy
    // is called. The exact comparison with (7, 0, 0) works because a tween's last update carries
    // its end value unrounded.
    void OnVec(Vec3 v) {
        ++updates;
        lastVec = v;
        if (destroySelfOnUpdate) Destroy(&Object());
        if (stopOnUpdate && v == Vec3(7, 0, 0)) Tween::Stop(&Object());
    }
    void Expose(Messages& m) override {
        m.Add("OnDone", &Probe::OnDone);
        m.Add("OnValue", &Probe::OnValue);
        m.Add("OnVec", &Probe::OnVec);
    }
};

struct TweenTest : ::testing::Test {
    Engine engine;

    // Gives the object a Probe, which P relies on: it dereferences the component without a check,
    // so it must not be used on objects made straight from the engine.
    GameObject* Make(const std::string& name, Vec3 pos = {}) {
        GameObject* o = engine.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->AddComponent<Probe>();
        return o;
    }
    static Probe& P(GameObject* o) { return *o->GetComponent<Probe>(); }
    // Counts frames and not seconds; 60 of them make one second of real time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Leaves the ease at its default, which the half-way checks in later tests take to be linear.
    // Completion is wired to OnDone for all tweens made from it.
    static TweenParams Params(double duration, LoopType loop = LoopType::None) {
        TweenParams p;
        p.duration = duration;
        p.loop = loop;
        p.onComplete = "OnDone";
        return p;
    }
    static float X(GameObject* o) { return o->GetTransform().Position().x; }
};

}  // namespace

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsDurationAndCompletesOnce) {
    GameObject* mover = Make("mover", {0.1f, 0, 0});
    const Vec3 target{0.7f, -2.3f, 5.9f};
    TweenParams p = Params(1.0);
    p.onUpdate = "OnVec";
    p.ease = EaseType::EaseOutBack;  // overshoots, yet must land exactly
    TweenId id = Tween::MoveTo(mover, target, p);
    // Zero is what a refused start returns, as the test with a null object shows.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(Tween::IsRunning(id));
    EXPECT_EQ(Tween::Count(mover), 1u);

    // One frame short of the full second.
    Run(59);
    EXPECT_NE(mover->GetTransform().Position(), target);
    EXPECT_EQ(P(mover).done, 0);
    EXPECT_EQ(P(mover).updates, 59) << "one update per frame, from the frame after the start";
    EXPECT_EQ(P(mover).lastVec, mover->GetTransform().Position());

    Run(1);
    EXPECT_EQ(mover->GetTransform().Position(), target);
    EXPECT_EQ(P(mover).done, 1);
    EXPECT_EQ(P(mover).positionAtDone, target) << "completion comes after the final value";
    EXPECT_EQ(P(mover).lastVec, target);
    EXPECT_FALSE(Tween::IsRunning(id));

    // Another whole second, to show that a finished tween neither fires again nor holds on to its
    // object.
    Run(60);
    EXPECT_EQ(P(mover).done, 1);
    EXPECT_EQ(Tween::CountAll(), 0u);
    EXPECT_EQ(mover->GetTransform().Position(), target);
}

TEST_F(TweenTest, ScaleRotateByAndLocalMovesLandOnTheirTargets) {
    GameObject* parent = engine.CreateObject("parent");
    // The offset tells the two kinds of move apart: the world tween must end at a local x of -9,
    // the local one at a world x of 11.
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* world = Make("world");
    GameObject* local = Make("local");
    world->SetParent(parent, false);
    local->SetParent(parent, false);
    GameObject* scaled = Make("scaled");
    GameObject* turned = Make("turned");
    GameObject* pushed = Make("pushed", {1, 1, 1});
    turned->GetTransform().SetEulerAngles({0, 350, 0});

    TweenParams p = Params(0.5);
    p.ease = EaseType::EaseInOutSine;
    Tween::MoveTo(world, {1, 0, 0}, p);
    TweenParams lp = p;
    lp.local = true;
    Tween::MoveTo(local, {1, 0, 0}, lp);
    Tween::ScaleTo(scaled, {2, 3, 4}, p);
    Tween::RotateTo(turned, {0, 20, 0}, p);
    Tween::MoveBy(pushed, {0, 2, 0}, p);

    // 15 frames are half of the 0.5 s, and the in-out curve is at exactly one half there.
    Run(15);
    // Half way the short way round: from 350 through 0, not back through 180.
    Vec3 halfway = turned->GetTransform().EulerAngles();
    // The short way from 350 to 20 is 30 degrees. Half of that added to 350 is 365, which reads
    // back as 5.
    EXPECT_NEAR(halfway.y, 5, 0.5f);
    Run(15);
    EXPECT_EQ(world->GetTransform().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(local->GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(scaled->GetTransform().LocalScale(), Vec3(2, 3, 4));
    // Compared by angle, since the rotation passes through float trigonometry and need not match
    // bit for bit.
    EXPECT_LT(AngleBetween(turned->GetTransform().Rotation(), Quat::Euler(0, 20, 0)), 0.01f);
    // The offset is added to the starting place, so y goes from 1 to 3.
    EXPECT_EQ(pushed->GetTransform().Position(), Vec3(1, 3, 1));
    for (GameObject* o : {world, local, scaled, turned, pushed}) EXPECT_EQ(P(o).done, 1);
}

TEST_F(TweenTest, ValueAndVectorTweensReportEachStepAndFinishOnTheirEndValue) {
    GameObject* owner = Make("owner");
    TweenParams p = Params(0.5);
    p.onUpdate = "OnValue";
    p.ease = EaseType::EaseOutExpo;
    Tween::ValueTo(owner, 1, 0, p);
    Run(10);
    // Ten frames of a 0.5 s tween are one third of it, so the value falling from 1 to 0 should be
    // 2^(-10/3), about 0.099.
    const double t = 10 * kFrame / 0.5;
    EXPECT_NEAR(P(owner).lastValue, 1 - (1 - std::pow(2.0, -10 * t)), 1e-5);
    Run(20);
    EXPECT_EQ(P(owner).lastValue, 0.0f);
    EXPECT_EQ(P(owner).done, 1);

    GameObject* other = Make("other");
    TweenParams v = Params(0.25);
    v.onUpdate = "OnVec";
    Tween::Vec3To(other, {0, 0, 0}, {4, -8, 2}, v);
    Run(15);
    EXPECT_EQ(P(other).lastVec, Vec3(4, -8, 2));
    EXPECT_EQ(P(other).done, 1);
    EXPECT_EQ(other->GetTransform().Position(), Vec3(0, 0, 0)) << "value tweens move nothing";
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    GameObject* mover = Make("mover");
    TweenParams p = Params(0.5);
    p.delay = 0.5;
    Tween::MoveTo(mover, {1, 0, 0}, p);
    // A third of a second, still inside the delay.
    Run(20);
    mover->GetTransform().SetPosition({-1, 0, 0});  // moved while the tween still waits
    Run(10);
    // Thirty frames use up the delay exactly and leave no time over for moving.
    EXPECT_EQ(X(mover), -1);
    Run(15);
    EXPECT_NEAR(X(mover), 0, 1e-4f) << "half way from where it stood when the delay ended";
    Run(15);
    EXPECT_EQ(X(mover), 1);
    EXPECT_EQ(P(mover).done, 1);
}

TEST_F(TweenTest, CallbacksGoToTheNamedTargetAndSkipItOnceGone) {
    GameObject* mover = Make("mover");
    GameObject* listener = Make("listener");
    TweenParams p = Params(0.25);
    // Sends the callbacks here instead of to the object that moves.
    p.callbackTarget = listener;
    Tween::MoveTo(mover, {1, 0, 0}, p);
    Run(15);
    EXPECT_EQ(P(listener).done, 1);
    EXPECT_EQ(P(mover).done, 0);

    Tween::MoveTo(mover, {2, 0, 0}, p);
    engine.Destroy(listener);
    Run(15);
    EXPECT_EQ(X(mover), 2) << "the tween runs on without anyone to tell";
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozen) {
    GameObject* frozen = Make("frozen");
    GameObject* menu = Make("menu");
    engine.SetTimeScale(0);
    TweenParams real = Params(1.0);
    real.realTime = true;
    Tween::MoveTo(frozen, {1, 0, 0}, Params(1.0));
    Tween::MoveTo(menu, {1, 0, 0}, real);
    Run(60);
    EXPECT_EQ(X(menu), 1);
    EXPECT_EQ(P(menu).done, 1);
    EXPECT_EQ(X(frozen), 0);
    EXPECT_EQ(P(frozen).done, 0);

    // 60 frames now give half a second of game time, which is half the way.
    engine.SetTimeScale(0.5);  // half speed: one second of tween takes two
    Run(60);
    EXPECT_NEAR(X(frozen), 0.5f, 1e-4f);
    Run(60);
    EXPECT_EQ(X(frozen), 1);
    EXPECT_EQ(P(frozen).done, 1);
}

TEST_F(TweenTest, LoopsAndPingPongsKeepToTheClockOverManyPasses) {
    // Passes that end between frames, and a short one that a long frame crosses several times.
    GameObject* looper = Make("looper");
    GameObject* bouncer = Make("bouncer");
    GameObject* quick = Make("quick");
    // In frames these are 18.6 and 4.2, so passes end between frames. The single long frame of
    // 0.25 s crosses more than three of the short ones.
    const double pass = 0.31, quickPass = 0.07;
    Tween::MoveTo(looper, {1, 0, 0}, Params(pass, LoopType::Loop));
    Tween::MoveTo(bouncer, {1, 0, 0}, Params(pass, LoopType::PingPong));
    Tween::MoveTo(quick, {1, 0, 0}, Params(quickPass, LoopType::PingPong));
    // The tweens start to advance with the next frame, so the time read here is their common zero.
    const double t0 = engine.GetTime().time;
    // Works out the expected place from the total time alone, so an error carried from pass to
    // pass would show. After 1.0 s a pass of 0.31 s has run 3.226 times: the looper should be at
    // 0.226, and the bouncer, in an odd pass and so on its way back, at 0.774.
    auto expectOnClock = [&](GameObject* o, double length, bool pingPong) {
        const double elapsed = engine.GetTime().time - t0;
        const double passes = std::floor(elapsed / length);
        const double phase = elapsed / length - passes;
        const bool back = pingPong && std::fmod(passes, 2.0) == 1.0;
        EXPECT_NEAR(X(o), back ? 1 - phase : phase, 1e-3) << o->Name() << " at " << elapsed;
    };
    struct Stretch {
        int frames;
        double dt;
    };
    // The last stretch is 100 seconds, over 300 passes of the longer tweens and over 1400 of the
    // short one.
    for (Stretch s : {Stretch{45, kFrame}, Stretch{1, 0.25}, Stretch{6000, kFrame}}) {
        for (int i = 0; i < s.frames; ++i) engine.Frame(s.dt);
        expectOnClock(looper, pass, false);
        expectOnClock(bouncer, pass, true);
        expectOnClock(quick, quickPass, true);
    }
    EXPECT_EQ(P(looper).done + P(bouncer).done + P(quick).done, 0) << "loops never complete";
    EXPECT_EQ(Tween::CountAll(), 3u);
}

TEST_F(TweenTest, ChainedTweensInheritTheTimeLeftOver) {
    // Ten steps of 0.11 s started from each other's completion end after 1.1 s, not after
    // ten whole-frame roundings up.
    GameObject* mover = Make("mover");
    int steps = 0;
    // The next step is started from inside the completion of the one before, which is where the
    // unused part of the frame can be handed on.
    P(mover).whenDone = [&](Probe& probe) {
        if (++steps < 10) Tween::MoveBy(&probe.Object(), {1, 0, 0}, Params(0.11));
    };
    Tween::MoveBy(mover, {1, 0, 0}, Params(0.11));
    const auto first = engine.GetTime().frameCount;
    Run(80);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(X(mover), 10);
    // 1.1 s are 66 frames. A single step takes 6.6, so rounding each one up to 7 would have ended
    // at 70.
    EXPECT_EQ(P(mover).doneFrame - first, 66u);
}

TEST_F(TweenTest, StopPauseAndResumeByObjectByNameAndForAll) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    TweenParams p = Params(1.0);
    p.name = "slide";
    Tween::MoveTo(a, {1, 0, 0}, p);
    TweenId bId = Tween::MoveTo(b, {1, 0, 0}, p);

    Tween::Pause(a);
    Run(30);
    EXPECT_EQ(X(a), 0);
    EXPECT_NEAR(X(b), 0.5f, 1e-4f);
    EXPECT_EQ(Tween::Count(a), 1u) << "a paused tween still counts";
    Tween::Resume(a);
    // Paused time is not made up: a has had 30 running frames and stands half way, while b has had
    // 60 and is done.
    Run(30);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    EXPECT_EQ(X(b), 1);

    Tween::PauseAll();
    Run(10);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    Tween::ResumeAll();
    Run(6);
    EXPECT_NEAR(X(a), 0.6f, 1e-4f);

    // No tween on this object has that name, so nothing may stop.
    Tween::Stop(a, "other");
    EXPECT_EQ(Tween::Count(a), 1u);
    Tween::Stop(a, "slide");
    EXPECT_EQ(Tween::Count(a), 0u);

    Tween::MoveTo(a, {5, 0, 0}, Params(1.0));
    Tween::MoveTo(b, {5, 0, 0}, Params(1.0));
    TweenId later = Tween::MoveTo(b, {0, 5, 0}, Params(1.0));
    // The finished tween's id must not come to mean one of the new tweens on the same object.
    EXPECT_FALSE(Tween::IsRunning(bId));
    // Takes away one of b's two tweens by id; the stop by object that follows takes the other.
    Tween::StopTween(later);
    EXPECT_EQ(Tween::Count(b), 1u);
    Tween::Stop(b);
    EXPECT_EQ(Tween::Count(b), 0u);
    EXPECT_EQ(Tween::Count(a), 1u);
    Tween::Pause(a);  // paused tweens are stopped too
    Tween::StopAll();
    // Resuming after the stop must not bring the paused tween back.
    Tween::Resume(a);
    EXPECT_EQ(Tween::CountAll(), 0u);
    const float ax = X(a);
    Run(90);
    EXPECT_EQ(X(a), ax);
    EXPECT_EQ(P(a).done, 0);
    EXPECT_EQ(P(b).done, 1) << "only b's first tween ever completed";

    // Stopped from its own last update: the end value stands, the completion never comes.
    TweenParams last = Params(0.25);
    last.onUpdate = "OnVec";
    P(a).stopOnUpdate = true;
    Tween::MoveTo(a, {7, 0, 0}, last);
    Run(30);
    EXPECT_EQ(P(a).done, 0);
    EXPECT_EQ(Tween::CountAll(), 0u);
}

TEST_F(TweenTest, TweensOfDestroyedObjectsAreDroppedQuietly) {
    GameObject* doomed = Make("doomed");
    GameObject* listener = Make("listener");
    GameObject* selfDestructs = Make("selfDestructs");
    TweenParams p = Params(0.5);
    // The listener outlives the doomed object, so its count of zero shows that the tween was
    // dropped and not merely that nobody was there to hear it.
    p.callbackTarget = listener;
    Tween::MoveTo(doomed, {1, 0, 0}, p);
    TweenParams s = Params(0.5);
    s.onUpdate = "OnVec";
    // Destroys its own object from inside the tween's update, while the tween is still being
    // advanced.
    P(selfDestructs).destroySelfOnUpdate = true;
    Tween::MoveTo(selfDestructs, {1, 0, 0}, s);
    Run(10);
    engine.Destroy(doomed);
    Run(40);
    EXPECT_EQ(P(listener).done, 0);
    EXPECT_EQ(Tween::CountAll(), 0u);

    Log::SetQuiet(true);
    EXPECT_EQ(Tween::MoveTo(nullptr, {1, 0, 0}, p), 0u);
    GameObject* gone = Make("gone");
    engine.Destroy(gone);
    // No frame has run since Destroy, so this covers an object that is already marked but not yet
    // swept up by a frame.
    EXPECT_EQ(Tween::ValueTo(gone, 0, 1, p), 0u);
    Log::SetQuiet(false);
    EXPECT_EQ(Tween::CountAll(), 0u);
}

TEST_F(TweenTest, StopAllFromACompletionIsSafeAndNewTweensWaitForTheNextFrame) {
    GameObject* first = Make("first");
    GameObject* second = Make("second");
    GameObject* third = Make("third");
    GameObject* fresh = Make("fresh");
    // Clears the whole set of tweens and adds a new one while the finished ones are still being
    // worked through.
    P(first).whenDone = [&](Probe&) {
        Tween::StopAll();
        Tween::MoveTo(fresh, {1, 0, 0}, Params(0.5));
    };
    Tween::MoveTo(first, {1, 0, 0}, Params(0.25));
    Tween::MoveTo(second, {1, 0, 0}, Params(0.25));  // completes in the same frame, later
    Tween::MoveTo(third, {1, 0, 0}, Params(1.0));
    Run(15);
    EXPECT_EQ(P(first).done, 1);
    EXPECT_EQ(P(second).done, 0) << "stopped before its turn came";
    EXPECT_EQ(X(fresh), 0) << "a tween added in a callback starts on the next frame";
    // Only the fresh one is left.
    EXPECT_EQ(Tween::CountAll(), 1u);
    Run(1);
    EXPECT_GT(X(fresh), 0);
    Run(60);
    EXPECT_EQ(P(third).done, 0);
    EXPECT_EQ(P(fresh).done, 1);

    // Started from a per-frame callback: that frame's time passed before it existed.
    GameObject* late = Make("late");
    P(late).whenUpdated = [&](Probe& probe) {
        Tween::MoveTo(&probe.Object(), {1, 0, 0}, Params(0.5));
        probe.whenUpdated = nullptr;
    };
    Run(1);
    EXPECT_EQ(X(late), 0);
    // Exactly the 0.5 s of the tween, so completion by now shows that no later frame was lost
    // either.
    Run(30);
    EXPECT_EQ(P(late).done, 1);
    EXPECT_EQ(X(late), 1);
}

TEST_F(TweenTest, ASceneChangeDropsTheTweensOfObjectsThatDieWithIt) {
    // The scene builds nothing, so whatever is left after the change was carried over.
    engine.RegisterScene("next", [](Engine&) {});
    GameObject* kept = Make("kept");
    engine.DontDestroyOnLoad(kept);
    GameObject* child = Make("child");
    // The child is not marked itself; it survives because it hangs below an object that is.
    child->SetParent(kept, false);
    GameObject* dies = Make("dies");
    Tween::MoveTo(kept, {1, 0, 0}, Params(1.0));
    Tween::ScaleTo(child, {2, 2, 2}, Params(1.0));
    Tween::MoveTo(dies, {1, 0, 0}, Params(1.0));
    engine.LoadScene("next");
    Run(1);
    EXPECT_EQ(Tween::CountAll(), 2u);
    Run(60);
    EXPECT_EQ(X(kept), 1);
    EXPECT_EQ(child->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, AdvancingFiftyTweensAllocatesNothing) {
    if (!TWEEN_TEST_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted here";
    std::vector<GameObject*> objs;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = Make("t" + std::to_string(i));
        // Looping tweens do not complete, so all fifty are still there to be advanced during the
        // measurement.
        TweenParams p = Params(0.5, i % 2 ? LoopType::PingPong : LoopType::Loop);
        // A third of them have no update callback, so both paths are measured.
        p.onUpdate = i % 3 ? "OnVec" : "";
        p.ease = EaseAt(i % int(EaseType::Num));
        if (i % 5 == 0)
            Tween::ValueTo(o, 0, 1, p);
        else
            Tween::MoveTo(o, {1, 2, 3}, p);
        objs.push_back(o);
    }
    Run(3);  // message tables are built on first use
    TweenSystem& system = engine.GetSystem<TweenSystem>();
    const long before = gAllocations;
    // Calls the tween system directly instead of running whole frames, which keeps allocations by
    // the rest of the engine out of the count.
    for (int i = 0; i < 100; ++i) system.AfterSequences(engine);
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_EQ(Tween::CountAll(), 50u);
}
