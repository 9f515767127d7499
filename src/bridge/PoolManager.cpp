/*
 * Finds or makes the scene's pool manager, and through it one pool per template.
 */
#include "bridge/PoolManager.h"

#include "base/Errors.h"
#include "bridge/GameObjectEntityPool.h"
#include "engine/GameObject.h"

namespace Tavro::EcsOrvex {

ENGINE_COMPONENT(PoolManager, "PoolManager", 0);

Engine::Ref<PoolManager> PoolManager::instance;

PoolManager& PoolManager::Instance() {
    if (!instance) instance = Engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    return *instance;
}

std::shared_ptr<GameObjectEntityPool> PoolManager::GetPool(Engine::GameObject* prefab) {
    if (!prefab) throw NullReferenceError("PoolManager::GetPool: no template");
    // A new id inserts an empty pointer; since this is a reference, the assignment below fills the
    // map entry itself.
    auto& pool = poolMap[prefab->InstanceId()];
    if (!pool) pool = std::make_shared<GameObjectEntityPool>(prefab);
    return pool;
}

}  // namespace Tavro::EcsOrvex
