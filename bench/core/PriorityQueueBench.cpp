// PriorityQueue enqueue-all then dequeue-all against std::priority_queue (binary heap, std::greater) on the same
// pseudo-random float priorities. Both containers are reused across iterations, so neither allocates after the first.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "core/PriorityQueue.h"

namespace {

using Tavro::Core::PriorityQueue;

// Generates priorities with a 32-bit xorshift from a fixed seed, so both benchmarks sort the same
// sequence in every run. The seed must not be zero, since xorshift would then stay at zero.
std::vector<float> Priorities(std::size_t n) {
    std::vector<float> out(n);
    std::uint32_t s = 2463534242u;
    for (auto& p : out) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Keeps five decimal digits and scales them to 0.00 to 999.99, for example 12345 becomes
        // about 123.45. Equal priorities can occur.
        p = static_cast<float>(s % 100000u) * 0.01f;
    }
    return out;
}

// Elements are the insertion indices. The queue is drained in each iteration, so the next one
// starts empty. Even for 16384 elements the sum is 134,209,536, which fits an int.
void BM_PriorityQueueEnqueueDequeue(benchmark::State& state) {
    const auto priorities = Priorities(static_cast<std::size_t>(state.range(0)));
    PriorityQueue<int, float> queue;
    for (auto _ : state) {
        int element = 0;
        for (float p : priorities) queue.Enqueue(element++, p);
        int sum = 0;
        while (queue.Count() > 0) sum += queue.Dequeue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Baseline_StdPriorityQueuePushPop(benchmark::State& state) {
    const auto priorities = Priorities(static_cast<std::size_t>(state.range(0)));
    using Pair = std::pair<float, int>;
    std::vector<Pair> storage;
    storage.reserve(priorities.size());
    // std::greater turns the default max-heap into a min-heap. Pairs compare by priority first and
    // then by index, so ties leave in insertion order. Moving the reserved vector in hands over
    // its capacity.
    std::priority_queue<Pair, std::vector<Pair>, std::greater<>> queue(std::greater<>{}, std::move(storage));
    for (auto _ : state) {
        int element = 0;
        for (float p : priorities) queue.emplace(p, element++);
        int sum = 0;
        while (!queue.empty()) {
            // The element is read before pop, because pop returns nothing.
            sum += queue.top().second;
            queue.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PriorityQueueEnqueueDequeue)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Baseline_StdPriorityQueuePushPop)->Arg(64)->Arg(1024)->Arg(16384);
