#pragma once

#include "ecs/Entity.h"

namespace Engine {
class Transform;
}

namespace Tavro::EcsOrvex {

/// The transform in a bound entity's TransformComp; null once its object is gone. Borrowed for the current call.
/// NullReferenceError when the entity has no TransformComp.
[[nodiscard]] Engine::Transform* GetTransform(Ecs::Entity entity);

}  // namespace Tavro::EcsOrvex
