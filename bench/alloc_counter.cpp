#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Paired with the malloc above; once these are inlined into the counter's own map insertion
// GCC no longer sees that and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace darts::bench {

namespace {
long long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace

AllocationCount::AllocationCount() : start(Allocations()) {}

void AllocationCount::Report(benchmark::State& state, const char* counter) const {
    // Read before the counter's own entry is made, which may allocate.
    double perIteration = double(Allocations() - start) / double(state.iterations());
    state.counters[counter] = benchmark::Counter(perIteration);
}

}  // namespace darts::bench
