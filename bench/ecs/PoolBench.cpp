// ComponentPool<T> append and swap-remove beside the same work on a plain std::vector<T>.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "ecs/ComponentPool.h"

using namespace Tavro::Ecs;

namespace {

// The cheap case: a trivially copyable row.
struct Pos {
    float x, y, z;
};
// The costly case: a row that owns a string, so copies and moves run real code and may allocate.
struct Named {
    std::string name;
};

constexpr int kRows = 10000;

// Builds the row value for index i. The if constexpr is needed because neither return statement
// compiles for the other type. Length matters for Named: index 7 gives 13 characters, while
// indices from 1000 give 16, one more than libstdc++ and MSVC store inline.
template <class T>
T Value(int i) {
    if constexpr (std::is_same_v<T, Pos>) return {float(i), 1.f, 2.f};
    else return {"entity name " + std::to_string(i)};
}

template <class T>
void BM_PoolAppend(benchmark::State& state) {
    // One pool serves all iterations, so its chunks are reused.
    ComponentPool<T> pool;
    const T value = Value<T>(7);
    for (int i = 0; i < kRows; ++i) pool.AddComponent();  // warm up: the chunks exist from here on
    // Opened after the warm-up, so the allocations that created the chunks are not counted.
    AllocCounter::Scope allocs;
    for (auto _ : state) {
        pool.components.numberOfItems = 0;  // keep the chunks: steady state
        for (int i = 0; i < kRows; ++i) {
            pool.AddComponent();
            // The count restarted at 0, so the row just appended is row i.
            pool.Item(i) = value;
        }
        benchmark::DoNotOptimize(pool.Item(kRows - 1));
    }
    // Read after the loop, when iterations() holds the full number of rounds.
    state.counters["allocs/iter"] = benchmark::Counter(double(allocs.Allocations()) / state.iterations());
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same appends on a reserved vector. Here clear destroys the old rows and push_back constructs
// new ones, whereas the pool benchmark resets a count and assigns over rows.
template <class T>
void BM_PoolAppend_Baseline(benchmark::State& state) {
    std::vector<T> column;
    column.reserve(kRows);
    const T value = Value<T>(7);
    AllocCounter::Scope allocs;
    for (auto _ : state) {
        column.clear();
        for (int i = 0; i < kRows; ++i) column.push_back(value);
        benchmark::DoNotOptimize(column.back());
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocs.Allocations()) / state.iterations());
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class T>
void BM_PoolSwapRemove(benchmark::State& state) {
    ComponentPool<T> pool;
    for (int i = 0; i < kRows; ++i) pool.AddComponent();
    for (auto _ : state) {
        // Refilling is kept out of the timing, since the previous round drained the pool down to
        // one row.
        state.PauseTiming();
        // Sets the count back directly, which makes the rows addressable again before they are
        // assigned.
        pool.components.numberOfItems = kRows;
        for (int i = 0; i < kRows; ++i) pool.Item(i) = Value<T>(i);
        state.ResumeTiming();
        // Remove from the middle so every removal moves a value.
        while (pool.Count() > 1) pool.SwapAndRemove(pool.Count() / 2);
        benchmark::DoNotOptimize(pool.Item(0));
    }
    // The loop stops with one row left, so a round makes 9,999 removals.
    state.SetItemsProcessed(state.iterations() * (kRows - 1));
}

template <class T>
void BM_PoolSwapRemove_Baseline(benchmark::State& state) {
    std::vector<T> column;
    column.reserve(kRows);
    for (auto _ : state) {
        state.PauseTiming();
        column.clear();
        for (int i = 0; i < kRows; ++i) column.push_back(Value<T>(i));
        state.ResumeTiming();
        while (column.size() > 1) {
            // Swap-remove by hand: with 5 rows, row 2 receives row 4 and the vector shrinks to 4.
            // Order is not kept.
            column[column.size() / 2] = std::move(column.back());
            column.pop_back();
        }
        benchmark::DoNotOptimize(column[0]);
    }
    state.SetItemsProcessed(state.iterations() * (kRows - 1));
}

// Each pool benchmark is followed by its baseline for the same row type, so that the results can
// be compared in pairs.
BENCHMARK_TEMPLATE(BM_PoolAppend, Pos);
BENCHMARK_TEMPLATE(BM_PoolAppend_Baseline, Pos);
BENCHMARK_TEMPLATE(BM_PoolAppend, Named);
BENCHMARK_TEMPLATE(BM_PoolAppend_Baseline, Named);
BENCHMARK_TEMPLATE(BM_PoolSwapRemove, Pos);
BENCHMARK_TEMPLATE(BM_PoolSwapRemove_Baseline, Pos);
BENCHMARK_TEMPLATE(BM_PoolSwapRemove, Named);
BENCHMARK_TEMPLATE(BM_PoolSwapRemove_Baseline, Named);

}  // namespace
