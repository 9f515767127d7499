/*
 * Reads entities off scene objects, for one component or for a whole span.
 */
#include "bridge/HelperExtensions.h"

#include "bridge/GameObjectEntity.h"
#include "engine/GameObject.h"

namespace Tavro::EcsOrvex {

Ecs::Entity TavGetEntity(const Engine::Component& collider) {
    const GameObjectEntity* goe = collider.GetComponentInParent<GameObjectEntity>();
    // A GameObjectEntity that is found but not bound also gives Entity::Null, so callers cannot
    // tell the two cases apart.
    return goe ? goe->entity : Ecs::Entity::Null;
}

std::vector<Ecs::Entity> TavToEntityArray(std::span<const Engine::Ref<GameObjectEntity>> objects) {
    std::vector<Ecs::Entity> entities(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) entities[i] = objects[i]->entity;
    return entities;
}

}  // namespace Tavro::EcsOrvex
