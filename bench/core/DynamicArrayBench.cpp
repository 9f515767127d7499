// DynamicArray::Add against std::vector::emplace_back, both filling small records in place. "Steady" reuses the
// storage (Clear / clear), as the per-frame users do; "Growth" starts from capacity 2 and doubles on the way.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/DynamicArray.h"

namespace {

using Tavro::Core::DynamicArray;

// A 12-byte record with no constructor of its own, so the benchmarks mostly measure the
// container's bookkeeping.
struct Particle {
    float x, y, z;
};

// The array gets capacity n before timing starts, so the loop measures clearing and refilling.
void BM_DynamicArrayAdd_Steady(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    DynamicArray<Particle> array(n);
    for (auto _ : state) {
        array.Clear();
        for (std::int32_t i = 0; i < n; ++i) {
            // Add hands back a reference to the new slot, which is then filled in place with no
            // temporary record.
            Particle& p = array.Add();
            p.x = static_cast<float>(i);
            p.y = 1.0f;
            p.z = 2.0f;
        }
        // Exposing the data pointer and then clobbering memory makes the compiler treat the stores
        // as observed. Without the pair it could drop the whole fill loop.
        benchmark::DoNotOptimize(array.items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The reserve matches the capacity given to the DynamicArray. Note that emplace_back with no
// arguments zeroes the record before the three fields are written.
void BM_Baseline_VectorEmplaceBack_Steady(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<Particle> vector;
    vector.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        vector.clear();
        for (std::int32_t i = 0; i < n; ++i) {
            Particle& p = vector.emplace_back();
            p.x = static_cast<float>(i);
            p.y = 1.0f;
            p.z = 2.0f;
        }
        benchmark::DoNotOptimize(vector.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The array is built and destroyed inside the timed loop, so allocation, copying and freeing all
// count. Doubling from 2, 300 records take 8 growth steps (to 512) and 4096 take 11.
void BM_DynamicArrayAdd_Growth(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        DynamicArray<Particle> array(2);
        for (std::int32_t i = 0; i < n; ++i) array.Add() = {static_cast<float>(i), 1.0f, 2.0f};
        benchmark::DoNotOptimize(array.items.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Starts from the same capacity of 2, but the growth factor after that belongs to the standard
// library in use, so the number of reallocations can differ.
void BM_Baseline_VectorEmplaceBack_Growth(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        std::vector<Particle> vector;
        vector.reserve(2);
        for (std::int32_t i = 0; i < n; ++i) vector.emplace_back() = {static_cast<float>(i), 1.0f, 2.0f};
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_DynamicArrayAdd_Steady)->Arg(300)->Arg(4096);
BENCHMARK(BM_Baseline_VectorEmplaceBack_Steady)->Arg(300)->Arg(4096);
BENCHMARK(BM_DynamicArrayAdd_Growth)->Arg(300)->Arg(4096);
BENCHMARK(BM_Baseline_VectorEmplaceBack_Growth)->Arg(300)->Arg(4096);
