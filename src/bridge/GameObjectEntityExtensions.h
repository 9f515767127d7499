#pragma once

#include "ecs/Entity.h"

namespace Engine {
class GameObject;
}

namespace Tavro::EcsOrvex {

/// The scene object of a bound entity's link; null once the object is gone or the link was cut. Borrowed for the
/// current call. NullReferenceError when the entity has no GameObjectEntityComp.
[[nodiscard]] Engine::GameObject* GetGameObject(Ecs::Entity entity);

}  // namespace Tavro::EcsOrvex
