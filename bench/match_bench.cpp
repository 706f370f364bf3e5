// A whole headless zero-one match of eight rounds, as the simulator plays it at the game's
// frame time: how many times faster than real time the game side runs when nothing is drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/log.h"
#include "platform/resources.h"
#include "sim/match_runner.h"

using namespace darts;

namespace {

// A weak scripted player, so the match runs to its last round.
SimMatchOptions EightRounds() {
    SimMatchOptions o;
    o.scene = "ZeroOne1";
    o.accuracy = 0.05;
    o.seed = 2;
    o.frameTime = 1.0 / 60;
    return o;
}

void BM_HeadlessEightRoundMatch(benchmark::State& state) {
    Log::SetQuiet(true);
    double game = 0, wall = 0, cpu = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        SimMatchRecord r = RunSimMatch(EightRounds());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        game += r.gameSeconds;
        rounds = r.rounds;
    }
    state.counters["rounds"] = rounds;
    state.counters["game_s"] = game / double(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
    // The same against the process's CPU time, which a busy machine's other work leaves alone.
    state.counters["x_cpu_time"] = cpu > 0 ? game / cpu : 0;
}
BENCHMARK(BM_HeadlessEightRoundMatch)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    Resources::SetExecutablePath(argc > 0 ? argv[0] : "match_bench");
    // --once: one match, for CI; it fails when the match no longer runs its eight rounds.
    if (argc == 2 && std::string_view(argv[1]) == "--once") {
        Log::SetQuiet(true);
        SimMatchRecord r = RunSimMatch(EightRounds());
        std::printf("%d rounds, %.1f s of game time\n", r.rounds, r.gameSeconds);
        return r.rounds == 8 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
