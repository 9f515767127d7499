/*
 * Ties a routine's life to an entity. StartCoroutine creates the entity first, because the wrapper
 * needs its handle, and stores the wrapped routine in a component that Update steps.
 */
#include "misc/CoroutineSystem.h"

#include <memory>

#include "base/Errors.h"
#include "ecs/World.h"
#include "misc/CoroutineComp.h"

namespace Tavro::Misc {

Ecs::Entity CoroutineSystem::StartCoroutine(Engine::Enumerator enumerator) {
    const Ecs::Entity entity = world().CreateEntity();
    CoroutineComp component;
    // RunAndDestroy takes both arguments by value, so they live in the coroutine's own frame after
    // this function returns.
    component.routine = std::make_shared<Core::Routine>(RunAndDestroy(entity, std::move(enumerator)));
    entity.AddComponent(std::move(component));
    return entity;
}

Engine::Enumerator CoroutineSystem::RunAndDestroy(Ecs::Entity entity, Engine::Enumerator enumerator) {
    // Execution passes this line only once the nested sequence has ended.
    co_yield std::move(enumerator);
    if (entity.IsAlive()) entity.Destroy();
}

void CoroutineSystem::Update() {
    Q(0).For([](Ecs::Entity entity, CoroutineComp& coroutine) {
        if (!coroutine.routine) throw NullReferenceError("CoroutineSystem.Update: " + entity.ToString() +
                                                         " carries a CoroutineComp without a routine");
        // Structural changes are recorded while the iteration runs, so the routine outlives its own step.
        if (coroutine.routine->Update()) entity.RemoveComponent<CoroutineComp>();
    });
}

}  // namespace Tavro::Misc
