/*
 * Follows an entity's link component to its GameObjectEntity and on to the scene object, checking
 * the link for null in between.
 */
#include "bridge/GameObjectEntityExtensions.h"

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityComp.h"
#include "ecs/World.h"

namespace Tavro::EcsOrvex {

Engine::GameObject* GetGameObject(Ecs::Entity entity) {
    GameObjectEntity* goe = entity.GetComponent<GameObjectEntityComp>().gameObjectEntity.Get();
    return goe ? goe->gameObject() : nullptr;
}

}  // namespace Tavro::EcsOrvex
