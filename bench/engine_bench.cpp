// Cost of the engine's frame: an empty frame, and a busy one with 1,000 objects that update
// every frame, 100 running sequences, 50 tweens and 100 colliders. Also counts heap
// allocations per steady-state frame, which should be zero.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"

using namespace darts;

namespace {

// Turns 90 degrees per second, 1.5 degrees in each frame of 1/60 s, so each object's rotation
// really changes in every frame.
struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override {
        angle += float(GetEngine().GetTime().deltaTime) * 90.0f;
        GetTransform().SetLocalRotation(Quat::AngleAxis(angle, Vec3::Up()));
    }
};

// Each lap goes through both kinds of wait, a timed one and a single frame. The loop has no end,
// so all the sequences are still running while the frames are measured.
struct Waiter : Component {
    int laps = 0;
    Sequence Loop() {
        for (;;) {
            co_await WaitSeconds(0.25);
            ++laps;
            co_await WaitFrame{};
        }
    }
};

// Runs 120 frames, two seconds of game time, so that first-time work is done before counting
// starts. That is long enough for several waiter laps and for each tween, at most 1.49 s long, to
// reach its end and turn back.
void Settle(Engine& engine) {
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
}

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    Settle(engine);
    bench::AllocationCount allocations;
    for (auto _ : state) engine.Frame(1.0 / 60);
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(BM_EmptyFrame);

void BM_BusyFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = engine.CreateObject("spinner");
        o->GetTransform().SetPosition({float(i % 40), float(i / 40), 0});
        o->AddComponent<Spinner>();
    }
    for (int i = 0; i < 100; ++i) {
        auto* w = engine.CreateObject("waiter")->AddComponent<Waiter>();
        w->StartSequence("Loop", &Waiter::Loop);
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine.CreateObject("tweened");
        TweenParams p;
        // Durations from 1.00 to 1.49 s spread the turning points over different frames.
        p.duration = 1.0 + i * 0.01;
        p.loop = LoopType::PingPong;
        p.ease = EaseType::EaseInOutSine;
        Tween::MoveTo(o, {5, float(i), 0}, p);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* o = engine.CreateObject("wall");
        // A grid of ten by ten with a spacing of 2; boxes 1.5 wide leave gaps of 0.5, so no two
        // walls touch.
        o->GetTransform().SetPosition({float(i % 10) * 2, -5, float(i / 10) * 2});
        o->AddComponent<BoxCollider>()->size = {1.5f, 0.2f, 1.5f};
    }
    Settle(engine);
    // Created after Settle, so the allocations of building the scene stay out of the count.
    bench::AllocationCount allocations;
    for (auto _ : state) engine.Frame(1.0 / 60);
    allocations.Report(state, "allocs_per_frame");
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
