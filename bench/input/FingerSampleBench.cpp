// One per-frame step of the touch sampler against the bare read of the same touches into a reused list. N held
// fingers; the step reuses its event list and id set, so the gap is the per-finger state work.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Input.h"
#include "engine/testing/Host.h"
#include "input/FingerManagerMono.h"

namespace {

using Tavro::Input::FingerManagerMono;

/// A host with n fingers held, sampled once so the manager tracks them.
struct HeldFingers {
    explicit HeldFingers(int n) : host(Options()) {
        for (int i = 0; i < n; ++i) host.FingerDown(i, {10.0f * static_cast<float>(i), 100.0f});
        host.Step(2);
    }
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.touchSupported = true;
        return options;
    }
    Engine::Testing::Host host;
};

void BM_FingerManagerStep(benchmark::State& state) {
    HeldFingers fingers(static_cast<int>(state.range(0)));
    FingerManagerMono& manager = *FingerManagerMono::instance;
    for (auto _ : state) {
        manager.Update();
        benchmark::DoNotOptimize(manager.fingerStates.fingerCurrentStates.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Baseline_ReadTouches(benchmark::State& state) {
    HeldFingers fingers(static_cast<int>(state.range(0)));
    std::vector<Engine::Touch> touches;
    touches.reserve(16);
    for (auto _ : state) {
        touches.clear();
        const int count = Engine::Input::TouchCount();
        for (int i = 0; i < count; ++i) touches.push_back(Engine::Input::GetTouch(i));
        benchmark::DoNotOptimize(touches.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FingerManagerStep)->Arg(1)->Arg(5)->Arg(10);
BENCHMARK(BM_Baseline_ReadTouches)->Arg(1)->Arg(5)->Arg(10);

}  // namespace
