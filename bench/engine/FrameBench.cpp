// The cost of the frame loop and of Ref<T>, each beside a hand-written baseline from the same run.
//
// FrameStep runs whole frames (fixed step, Start, Update, coroutines, LateUpdate, end of frame) over N components;
// its baseline makes the same three virtual calls per component from a plain vector. RefGet reads objects
// through Ref<T>; its baseline reads them through raw pointers.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "engine/testing/Host.h"

namespace {

class Counter : public Engine::SceneComponent {
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
struct PlainCounter final : PlainBase {
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

void BM_FrameStep(benchmark::State& state) {
    Engine::Testing::Host host;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("o");
        object->AddComponent<Counter>();
    }
    host.Step();
    for (auto _ : state) host.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000);

void BM_FrameStep_Baseline(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> components;
    for (int i = 0; i < state.range(0); ++i) components.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& c : components) c->FixedUpdate();
        for (auto& c : components) c->Update();
        for (auto& c : components) c->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStep_Baseline)->Arg(100)->Arg(1000);

void BM_RefGet(benchmark::State& state) {
    Engine::Testing::Host host;
    std::vector<Engine::Ref<Counter>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(Engine::GameObject::Create("o")->AddComponent<Counter>());
    for (auto _ : state) {
        int sum = 0;
        for (const auto& ref : refs) sum += ref->ticks;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefGet);

void BM_RefGet_Baseline(benchmark::State& state) {
    Engine::Testing::Host host;
    std::vector<Counter*> pointers;
    for (int i = 0; i < 1000; ++i) pointers.push_back(Engine::GameObject::Create("o")->AddComponent<Counter>());
    for (auto _ : state) {
        int sum = 0;
        for (Counter* pointer : pointers) sum += pointer->ticks;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefGet_Baseline);

}  // namespace
