// One frame of 1,000 entity tweens under TweenSystem (each a linear MoveTo on its own transform), beside a loop
// that interpolates the same 1,000 transforms' positions directly. allocs_per_frame counts heap allocations inside
// the timed frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bridge/BridgeComponents.h"
#include "common/AllocCounter.h"
#include "ecs/EcsComponents.h"
#include "ecs/SystemManager.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"
#include "tween/Easing.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/TweenComponents.h"
#include "tween/TweenSystem.h"

namespace {

using namespace Tavro;
using Engine::Vector3;
using Tavro::Tween::Easing;

constexpr int kCount = 1000;
constexpr float kDuration = 1.0e6f;  // long enough that no tween ends during a run

const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, Tween::TweenComponents>{});
    return true;
}();

Vector3 End(int i) { return {static_cast<float>(i), static_cast<float>(i % 7), 3.0f}; }

// A headless engine with kCount root objects, one frame stepped so that the frame time is set.
struct Scene {
    Engine::Testing::Host host;
    std::vector<Engine::Transform*> transforms;

    Scene() {
        for (int i = 0; i < kCount; ++i) transforms.push_back(Engine::GameObject::Create("Tweened")->transform());
        host.Step();
    }
};

void BM_TweenSystemFrame(benchmark::State& state) {
    Scene scene;
    Ecs::World world(64);
    Ecs::SystemManager systems(world);
    for (int i = 0; i < kCount; ++i) {
        Ecs::Entity entity = world.CreateEntity();
        entity.AddComponent<EcsOrvex::TransformComp>({{}, scene.transforms[static_cast<std::size_t>(i)]});
        MoveTo(*Tween::EntityTweenExtensions::Tween(entity, false), kDuration, End(i), &Easing::Linear);
    }
    Tween::TweenSystem& tweens = systems.Get<Tween::TweenSystem>();
    tweens.Update();  // the first pass builds the query
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        tweens.Update();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Baseline_DirectTransformInterpolationFrame(benchmark::State& state) {
    struct Move {
        Engine::Transform* transform;
        Vector3 start, end;
        float timer;
    };
    Scene scene;
    std::vector<Move> moves;
    for (int i = 0; i < kCount; ++i) moves.push_back({scene.transforms[static_cast<std::size_t>(i)], {}, End(i), 0.0f});
    const float frame = Engine::Time::Delta();
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (Move& m : moves) {
            m.timer += frame;
            const float e = std::clamp(Easing::Linear(m.timer / kDuration), 0.0f, 1.0f);
            m.transform->SetPosition(m.start + (m.end - m.start) * e);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_TweenSystemFrame);
BENCHMARK(BM_Baseline_DirectTransformInterpolationFrame);
