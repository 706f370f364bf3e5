// Cost of one physics step with a full board (82 thin ring sectors and the walls behind it)
// while four darts fly at it, and of a ray cast into the same scene. Also counts heap
// allocations per steady-state step, which should be zero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

using namespace darts;

namespace {

// Two full circles in the middle and 20 times 4 ring sectors make the 82 board colliders, each on
// its own child object of the board.
void BuildBoard(Engine& e) {
    GameObject* board = e.CreateObject("board");
    board->GetTransform().SetPosition({0, 1.73f, 2.37f});
    // Neighbouring entries bound a ring, so five radii give four rings.
    const float radii[] = {0.0159f, 0.099f, 0.107f, 0.162f, 0.170f};
    auto ring = [&](float inner, float outer, float a0, float a1) {
        GameObject* o = e.CreateObject("ring", board);
        o->SetTag("Score");
        o->AddComponent<RingSectorCollider>(inner, outer, a0, a1, 0.001f);
    };
    ring(0, 0.00635f, 0, 360);
    ring(0.00635f, 0.0159f, 0, 360);
    for (int i = 0; i < 20; ++i) {
        // Sectors are 18 degrees wide and start around 90, going down: the first spans 81 to 99,
        // the second 63 to 81. Twenty of them close the circle, with angles running below zero.
        float mid = 90.0f - 18.0f * i;
        for (int k = 0; k < 4; ++k) ring(radii[k], radii[k + 1], mid - 9, mid + 9);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* w = e.CreateObject("wall");
        w->SetTag("Wall");
        // Six walls one unit wide, centred from -2.5 to 2.5, cover x from -3 to 3 without gaps.
        // Their front face is at z 2.4, just behind the board at 2.37.
        w->GetTransform().SetPosition({-2.5f + i, 1.5f, 2.45f});
        w->AddComponent<BoxCollider>(Vec3{}, Vec3{1, 3, 0.1f});
    }
}

// Keeps the starting point for the next round. The transform belongs to an engine object, so the
// engine must outlive this record.
struct Flight {
    Transform* tr;
    Vec3 start, velocity;
};

void BM_BoardStep(benchmark::State& state) {
    Engine engine;
    BuildBoard(engine);
    std::vector<Flight> darts;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = engine.CreateObject("dart");
        // Kinematic, because the benchmark sets the positions itself.
        o->AddComponent<Rigidbody>()->SetKinematic(true);
        o->AddComponent<SphereCollider>(Vec3{}, 0.002f);
        Vec3 start{-0.1f + 0.07f * i, 1.7f + 0.02f * i, 0};
        o->GetTransform().SetPosition(start);
        // Speeds of 6, 36, 66 and 96 give moves of 0.12 to 1.92 per step of 0.02 s, so slow and
        // fast flights are both measured.
        darts.push_back({&o->GetTransform(), start, {0, 0, 6.0f + 30 * i}});
    }
    auto& world = engine.GetSystem<PhysicsWorld>();
    auto step = [&] {
        for (Flight& f : darts) {
            Vec3 p = f.tr->Position() + f.velocity * 0.02f;
            // The limit lies behind the walls, whose back is at 2.5, so a dart passes the whole
            // scene first. The slowest needs 22 steps for a round: 22 times 0.12 is 2.64.
            if (p.z > 2.6f) p = f.start;  // round again
            f.tr->SetPosition(p);
        }
        // Steps the physics world directly instead of running a frame, which keeps the rest of the
        // engine out of the timing.
        world.FixedStep(engine, 0.02);
    };
    for (int i = 0; i < 200; ++i) step();
    bench::AllocationCount allocations;
    for (auto _ : state) step();
    allocations.Report(state, "allocs_per_step");
    state.counters["colliders"] = double(world.ColliderCount());
}
BENCHMARK(BM_BoardStep)->Unit(benchmark::kMicrosecond);

void BM_RaycastBoard(benchmark::State& state) {
    Engine engine;
    BuildBoard(engine);
    auto& world = engine.GetSystem<PhysicsWorld>();
    RaycastHit hit;
    // One cast before counting, so that first-time work is not charged to the loop. The ray passes
    // 0.07 above the board's centre, within the ring from 0.0159 to 0.099.
    world.Raycast({0, 1.8f, 0}, {0, 0, 1}, 10, hit);
    bench::AllocationCount allocations;
    int found = 0;
    for (auto _ : state) found += world.Raycast({0, 1.8f, 0}, {0, 0, 1}, 10, hit) ? 1 : 0;
    // Uses the sum, so the compiler cannot drop the casts as having no effect.
    benchmark::DoNotOptimize(found);
    allocations.Report(state, "allocs_per_cast");
}
BENCHMARK(BM_RaycastBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
