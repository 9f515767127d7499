/*
 * Reaches a bound entity's transform through the reference held in its TransformComp.
 */
#include "bridge/EntityTransformExtensions.h"

#include "bridge/TransformComp.h"
#include "ecs/World.h"

namespace Tavro::EcsOrvex {

Engine::Transform* GetTransform(Ecs::Entity entity) { return entity.GetComponent<TransformComp>().transform.Get(); }

}  // namespace Tavro::EcsOrvex
