// The per-frame cost of the stock systems over 1,000 entities, each beside a hand-written loop doing the same
// work on plain arrays: routine stepping, the late-step lifetime countdown, and the closest-entity search.
// allocs_per_frame counts heap allocations inside the timed frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bridge/BridgeComponents.h"
#include "bridge/FilterExtensions.h"
#include "common/AllocCounter.h"
#include "core/Routine.h"
#include "ecs/EcsComponents.h"
#include "ecs/SystemManager.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"
#include "misc/CoroutineComp.h"
#include "misc/CoroutineSystem.h"
#include "misc/DestroyLaterComp.h"
#include "misc/DestroySystem.h"
#include "misc/MiscComponents.h"

namespace {

using namespace Tavro;
using Engine::Enumerator;
using Engine::Vector3;

constexpr int kCount = 1000;

// The lambda runs while this file's globals are initialised, so the component types are registered
// before a benchmark body creates its World. The bool only gives that call a place to run.
const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, Misc::MiscComponents>{});
    return true;
}();

// An endless sequence: each resume past the first yield adds one to the counter and suspends
// again. It keeps the raw pointer, so the counter must outlive the sequence; the benchmarks
// declare it before their containers for that reason.
Enumerator Forever(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

// Reads the scope while it is still counting, so call it straight after the timed loop. Callers
// open the scope after their set-up, which keeps set-up allocations out: 3 allocations in 300
// frames report 0.01. Items are kCount per frame, so the time per item compares directly between a
// system and its baseline.
void ReportAllocations(benchmark::State& state, const AllocCounter::Scope& allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}

// ---- routines --------------------------------------------------------------------------------------------------

void BM_Baseline_EnumeratorMoveNext(benchmark::State& state) {
    int counter = 0;
    std::vector<Enumerator> sequences;
    for (int i = 0; i < kCount; ++i) sequences.push_back(Forever(&counter));
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        // The result can be ignored because Forever never finishes.
        for (Enumerator& sequence : sequences) sequence.MoveNext();
        benchmark::DoNotOptimize(counter);
    }
    ReportAllocations(state, allocations);
}

// Steps the same sequences as the baseline, each wrapped in a Routine, so the gap between the two
// is the wrapper's cost.
void BM_RoutineUpdate(benchmark::State& state) {
    int counter = 0;
    std::vector<Core::Routine> routines;
    routines.reserve(kCount);
    for (int i = 0; i < kCount; ++i) routines.emplace_back(Forever(&counter));
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (Core::Routine& routine : routines) routine.Update();
        benchmark::DoNotOptimize(counter);
    }
    ReportAllocations(state, allocations);
}

// The host comes first and the manager after the world it refers to; destruction runs in reverse,
// so the manager goes before the world and the world before the host.
void BM_CoroutineSystemUpdate(benchmark::State& state) {
    Engine::Testing::Host host;
    Ecs::World world(64);
    Ecs::SystemManager systems(world);
    auto& coroutines = systems.Get<Misc::CoroutineSystem>();
    int counter = 0;
    for (int i = 0; i < kCount; ++i) (void)coroutines.StartCoroutine(Forever(&counter));
    coroutines.Update();  // every wrapper reaches its nested sequence
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        coroutines.Update();
        benchmark::DoNotOptimize(counter);
    }
    ReportAllocations(state, allocations);
}

// ---- late-step lifetimes ---------------------------------------------------------------------------------------

void BM_Baseline_LifetimeCountdown(benchmark::State& state) {
    // At 1.0e9 neighbouring floats are 64 apart, so subtracting 1/64 rounds back to the same
    // value. The countdown never nears zero however many iterations run, and each frame does equal
    // work.
    std::vector<float> lifeTimes(kCount, 1.0e9f);
    std::vector<bool> destroyed(kCount, false);
    const float dt = 1.0f / 64.0f;
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            float& lifeTime = lifeTimes[static_cast<std::size_t>(i)];
            // Tests before it subtracts: a lifetime of 1/64 drops to 0 in one pass and is flagged
            // in the next.
            if (lifeTime <= 0.0f) destroyed[static_cast<std::size_t>(i)] = true;
            else lifeTime -= dt;
        }
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, allocations);
}

void BM_DestroySystemLateUpdate(benchmark::State& state) {
    Engine::Testing::Host host;
    // Set by hand to the baseline's step. The host is never stepped here, so no engine frame
    // replaces the value during the loop.
    Engine::detail::Clock().delta = 1.0f / 64.0f;
    Ecs::World world(64);
    Ecs::SystemManager systems(world);
    auto& destroy = systems.Get<Misc::DestroySystem>();
    // The same huge lifetime as in the baseline, so the population is meant to stay at kCount for
    // the whole run.
    for (int i = 0; i < kCount; ++i) world.CreateEntity().AddComponent(Misc::DestroyLaterComp{{}, 1.0e9f});
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        destroy.LateUpdate();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, allocations);
}

// ---- closest entity --------------------------------------------------------------------------------------------

Vector3 Point(int i) { return {static_cast<float>(i % 37), static_cast<float>(i % 11), static_cast<float>(i)}; }

void BM_Baseline_ClosestPoint(benchmark::State& state) {
    std::vector<Vector3> points;
    for (int i = 0; i < kCount; ++i) points.push_back(Point(i));
    // The nearest point is not number 500, which lies at (19, 5, 500), 14 away, but number 492 at
    // (11, 8, 492): offsets 6, 3 and -8 give the root of 109, about 10.4. The search therefore has
    // to compare all three axes.
    const Vector3 target{5, 5, 500};
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        float best = std::numeric_limits<float>::max();
        int bestIndex = -1;
        for (int i = 0; i < kCount; ++i) {
            const Vector3 d = points[static_cast<std::size_t>(i)] - target;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Strictly less, so of two equally near points the lower index wins.
            if (distance < best) {
                best = distance;
                bestIndex = i;
            }
        }
        benchmark::DoNotOptimize(bestIndex);
    }
    ReportAllocations(state, allocations);
}

// Uses the baseline's points and target, but each position lives in a GameObject's transform that
// the entity reaches through its TransformComp. The objects are created after the host and before
// the allocation scope opens.
void BM_GetClosestEntity(benchmark::State& state) {
    Engine::Testing::Host host;
    Ecs::World world(64);
    for (int i = 0; i < kCount; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Point");
        object->transform()->SetPosition(Point(i));
        EcsOrvex::TransformComp transform;
        transform.transform = object->transform();
        world.CreateEntity().AddComponent(transform);
    }
    const Vector3 target{5, 5, 500};
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        // The query is built anew in each iteration, so its cost is part of the timed frame.
        const auto result = EcsOrvex::FilterExtensions::GetClosestEntity(Ecs::FilterExtensions::Q(world), target);
        benchmark::DoNotOptimize(result);
    }
    ReportAllocations(state, allocations);
}

}  // namespace

BENCHMARK(BM_Baseline_EnumeratorMoveNext);
BENCHMARK(BM_RoutineUpdate);
BENCHMARK(BM_CoroutineSystemUpdate);
BENCHMARK(BM_Baseline_LifetimeCountdown);
BENCHMARK(BM_DestroySystemLateUpdate);
BENCHMARK(BM_Baseline_ClosestPoint);
BENCHMARK(BM_GetClosestEntity);
