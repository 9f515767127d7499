// The cost of binding scene objects and of the pooled spawn cycle, each beside a hand-written baseline from the
// same run that makes the same entities with the framework alone.
//
// Bind binds N registered objects (a GameObjectEntity and one authoring component each) and destroys their
// entities again; its baseline creates N entities with the same three components (one archetype move, direct
// stores) and destroys them. PooledCycle takes an object from its pool and releases it by destroying its entity;
// its baseline creates and destroys an entity of the same archetype. "allocs" is heap allocations per iteration.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/AllocCounter.h"
#include "bridge/BridgeComponents.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/SerializedComponent.h"
#include "ecs/BitSetFactory.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/testing/Host.h"

namespace {

using namespace Tavro;
using namespace Tavro::EcsOrvex;

struct ValueComp : Ecs::IComponent {
    int value;
    ENGINE_REFLECT(ValueComp, value)
};
class ValueSerialized : public SerializedComponent<ValueComp> {
public:
    TAVRO_SERIALIZED(ValueSerialized)
};

const bool registered = [] {
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, BridgeComponents, Ecs::TypeList<ValueComp>>{});
    return true;
}();

Ecs::BitSet BoundSet() {
    Ecs::BitSet bits = Ecs::BitSetFactory::CreateComponentBitSet();
    bits.SetBit(Ecs::ComponentId<ValueComp>());
    bits.SetBit(Ecs::ComponentId<TransformComp>());
    bits.SetBit(Ecs::ComponentId<GameObjectEntityComp>());
    return bits;
}

void BM_Bind(benchmark::State& state) {
    Engine::Testing::Host host;
    // Destroying the entities must leave the objects for the next round.
    Ecs::ComponentPool<GameObjectEntityComp>::Reset = nullptr;
    Ecs::World world(64);
    std::vector<GameObjectEntity*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("o");
        objects.push_back(object->AddComponent<GameObjectEntity>());
        object->AddComponent<ValueSerialized>()->component.value = i;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        for (GameObjectEntity* goe : objects) goe->Register();
        AllocCounter::Scope scope;
        benchmark::DoNotOptimize(GameObjectEntityCreation::BindNewGameObjectsToEntities(world, 0, {}, false));
        for (GameObjectEntity* goe : objects) goe->entity.Destroy();
        allocations += scope.Allocations();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Bind)->Arg(16)->Arg(256);

void BM_Bind_Baseline(benchmark::State& state) {
    Engine::Testing::Host host;
    Ecs::World world(64);
    std::vector<Engine::Ref<Engine::Transform>> transforms;
    for (int i = 0; i < state.range(0); ++i) transforms.emplace_back(Engine::GameObject::Create("o")->transform());
    std::vector<Ecs::Entity> entities(transforms.size());
    const Ecs::BitSet set = BoundSet();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        AllocCounter::Scope scope;
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            const Ecs::Entity e = world.CreateEntity();
            world.entityDataList.Item(e.id.idx).componentBitSet = set;
            Ecs::Archetype* archetype = world.CreateArchetype(set);
            world.ChangeArchetype(e.id, archetype);
            const int row = world.entityDataList.Item(e.id.idx).archetypeIdx;
            archetype->GetComponentPool<ValueComp>()->Item(row).value = static_cast<int>(i);
            archetype->GetComponentPool<TransformComp>()->Item(row).transform = transforms[i];
            archetype->ConstructNewEntity(row);
            entities[i] = e;
        }
        for (const Ecs::Entity e : entities) e.Destroy();
        allocations += scope.Allocations();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Bind_Baseline)->Arg(16)->Arg(256);

void BM_PooledCycle(benchmark::State& state) {
    Engine::Testing::Host host;
    Ecs::World world(64);
    Engine::GameObject* prefab = Engine::GameObject::Create("Sound");
    prefab->AddComponent<GameObjectEntity>();
    prefab->AddComponent<ValueSerialized>();
    prefab->SetActive(false);  // stands in for a template: its copies start inactive and wake when taken
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        AllocCounter::Scope scope;
        const Ecs::Entity e = GameObjectEntityCreation::InstantiatePooled(world, prefab);
        e.Destroy();
        allocations += scope.Allocations();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledCycle);

void BM_PooledCycle_Baseline(benchmark::State& state) {
    Engine::Testing::Host host;
    Ecs::World world(64);
    Engine::Ref<Engine::Transform> transform = Engine::GameObject::Create("Sound")->transform();
    const Ecs::BitSet set = BoundSet();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        AllocCounter::Scope scope;
        const Ecs::Entity e = world.CreateEntity();
        world.entityDataList.Item(e.id.idx).componentBitSet = set;
        Ecs::Archetype* archetype = world.CreateArchetype(set);
        world.ChangeArchetype(e.id, archetype);
        const int row = world.entityDataList.Item(e.id.idx).archetypeIdx;
        archetype->GetComponentPool<TransformComp>()->Item(row).transform = transform;
        e.Destroy();
        allocations += scope.Allocations();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledCycle_Baseline);

}  // namespace
