// One frame of 1,000 tween runners, each moving its own pose with a linear MoveTo, beside a loop that
// interpolates 1,000 positions directly. allocs_per_frame counts heap allocations inside the timed frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "common/AllocCounter.h"
#include "engine/math/Quaternion.h"
#include "tween/Easing.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/TweenRunner.h"

namespace {

using Engine::Vector3;
using Tavro::Tween::Easing;
using Tavro::Tween::TweenRunner;
using Tavro::Tween::TweenState;

constexpr int kCount = 1000;
// A power of two, which a float holds exactly. A tween of kDuration would need at least 64 million
// such frames to end.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kDuration = 1.0e6f;  // long enough that no tween ends during a run

// Gives the tweens different targets: i = 10 ends at (10, 3, 3), because 10 % 7 is 3.
Vector3 End(int i) { return {static_cast<float>(i), static_cast<float>(i % 7), 3.0f}; }

void BM_TweenRunnerFrame(benchmark::State& state) {
    std::vector<TweenState> poses(kCount, TweenState{{}, Engine::Quaternion::identity, {1, 1, 1}});
    std::vector<TweenRunner> runners;
    // Keeps the vector from reallocating and moving runners that are already set up.
    runners.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        runners.emplace_back(poses[static_cast<std::size_t>(i)], false);
        MoveTo(runners.back(), kDuration, End(i), &Easing::Linear);
    }
    // Opened after the setup, so only allocations from here on count. One scope spans the whole
    // loop, and the total is divided by the iterations afterwards.
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            TweenState& pose = poses[static_cast<std::size_t>(i)];
            // The first callback hands the runner a copy of the pose and the second writes the
            // result back, so both must refer to the same element.
            runners[static_cast<std::size_t>(i)].UpdateForward(
                kFrame, [&](bool) { return pose; }, [&](const TweenState& s, bool) { pose = s; });
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Baseline_DirectInterpolationFrame(benchmark::State& state) {
    struct Move {
        Vector3 start, end;
        float timer;
    };
    std::vector<TweenState> poses(kCount, TweenState{{}, Engine::Quaternion::identity, {1, 1, 1}});
    std::vector<Move> moves;
    for (int i = 0; i < kCount; ++i) moves.push_back({{}, End(i), 0.0f});
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            Move& m = moves[static_cast<std::size_t>(i)];
            // The timer advances before the position is computed, so the first frame already
            // moves: e is (1/64) / 1.0e6, about 1.6e-8.
            m.timer += kFrame;
            float e = std::clamp(Easing::Linear(m.timer / kDuration), 0.0f, 1.0f);
            poses[static_cast<std::size_t>(i)].pos = m.start + (m.end - m.start) * e;
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    // Counts one item per tween and frame, as the runner benchmark does, so the two item rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_TweenRunnerFrame);
BENCHMARK(BM_Baseline_DirectInterpolationFrame);
