// The whole-board aim map at 1 mm steps, as the statistics screen opens it: a round spread
// and a tilted, wide one (the longest kernels).
#include <benchmark/benchmark.h>

#include "scenes/stats_board.h"
#include "services/aim_map.h"

using namespace darts;

static void BM_AimMapWholeBoard(benchmark::State& state) {
    const ScoreGrid& grid = GameScoreGrid();
    Spread s;
    s.sxx = s.syy = double(state.range(0)) * double(state.range(0));
    s.sxy = s.sxx * 0.3;
    s.meanX = 1.5, s.meanY = -2.5;
    for (auto _ : state) {
        AimMap m = AimAdvisor::Map(grid, s);
        benchmark::DoNotOptimize(m.bestValue);
    }
}
BENCHMARK(BM_AimMapWholeBoard)->Arg(5)->Arg(30)->Arg(80)->Unit(benchmark::kMillisecond);

static void BM_ScoreGridFromTheBoard(benchmark::State& state) {
    BoardTagAt tagAt = GameBoardTagAt();
    for (auto _ : state) {
        ScoreGrid g = ScoreGrid::Make(tagAt);
        benchmark::DoNotOptimize(g.score.data());
    }
}
BENCHMARK(BM_ScoreGridFromTheBoard)->Unit(benchmark::kMillisecond);
// What the statistics screen waits for, off the main thread: the advice from 300 darts on the
// worker, its grid made by the first job and kept (the first iteration carries it).
static void BM_AdviceOnTheWorker(benchmark::State& state) {
    static AimWorker worker(GameBoardTagAt());
    std::vector<ScoreStore::StatDart> darts(300);
    for (size_t i = 0; i < darts.size(); ++i) {
        darts[i].aimY = 103;
        darts[i].landX = float(int(i % 11) - 5) * 4.0f;
        darts[i].landY = 103 + float(int(i % 7) - 3) * 3.0f;
    }
    for (auto _ : state) {
        AimAdvice a = worker.Submit(darts).get();
        benchmark::DoNotOptimize(a.map.bestValue);
    }
}
BENCHMARK(BM_AdviceOnTheWorker)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
