#pragma once

#include <span>
#include <vector>

#include "ecs/Entity.h"
#include "engine/Ref.h"

namespace Engine {
class Component;
}

namespace Tavro::EcsOrvex {

class GameObjectEntity;

/// The entity of the nearest GameObjectEntity on the component's object or its ancestors, else Entity::Null.
/// Colliders (3D and 2D) are components, so this is the lookup for both.
[[nodiscard]] Ecs::Entity TavGetEntity(const Engine::Component& collider);

/// A new array of the elements' entities, in order. NullReferenceError for an element that refers to no object.
[[nodiscard]] std::vector<Ecs::Entity> TavToEntityArray(std::span<const Engine::Ref<GameObjectEntity>> objects);

}  // namespace Tavro::EcsOrvex
