/*
 * Hands out released objects from the back of a stack and copies the template only when no usable
 * one is left. Every object handed out gets a shared pointer to this pool, which keeps the pool
 * alive for as long as the object holds it.
 */
#include "bridge/GameObjectEntityPool.h"

#include "base/Errors.h"
#include "bridge/GameObjectEntity.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"

namespace Tavro::EcsOrvex {

bool GameObjectEntityPool::hideReleasedGameObjects = true;

GameObjectEntityPool::GameObjectEntityPool(Engine::GameObject* prefab) : prefab(prefab) { availableViews.reserve(32); }

GameObjectEntityPool::Taken GameObjectEntityPool::GetGameObject() {
    while (!availableViews.empty()) {
        GameObjectEntity* view = availableViews.back().Get();
        availableViews.pop_back();
        // The entry is already popped, so an object that is gone or about to be destroyed leaves
        // the stack for good.
        if (!view || view->IsDestroyRequested() || view->gameObject()->IsDestroyRequested()) continue;
        // Needs a pool owned by a shared_ptr, as PoolManager::GetPool makes it; otherwise
        // shared_from_this throws std::bad_weak_ptr.
        view->pool = shared_from_this();
        return {view, false};
    }
    Engine::GameObject* source = prefab.Get();
    if (!source) throw NullReferenceError("GameObjectEntityPool: its template has been destroyed");
    Engine::GameObject* copy = Engine::Instantiate(source);
    auto* view = copy->GetComponent<GameObjectEntity>();
    if (!view) {
        Engine::Destroy(copy);
        throw NullReferenceError("GameObjectEntityPool: the template '" + source->name +
                                 "' has no GameObjectEntity on its root");
    }
    view->pool = shared_from_this();
    return {view, true};
}

void GameObjectEntityPool::ReleaseView(GameObjectEntity& view) {
    view.entity = Tavro::Ecs::Entity::Null;
    view.gameObject()->SetActive(false);
    availableViews.emplace_back(&view);
}

}  // namespace Tavro::EcsOrvex
