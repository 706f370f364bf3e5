#pragma once
// Counts the program's heap allocations, so a benchmark can show that its steady state makes
// none. Linking alloc_counter.cpp into a benchmark replaces the global operator new.
#include <benchmark/benchmark.h>

namespace darts::bench {

// Counts the allocations from its creation on; Report puts them, per iteration of the
// benchmark loop, into the named counter.
class AllocationCount {
public:
    AllocationCount();
    void Report(benchmark::State& state, const char* counter) const;

private:
    long long start;
};

}  // namespace darts::bench
