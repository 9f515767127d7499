#pragma once

#include "bridge/EcsReflect.h"
#include "ecs/Entity.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Tavro::EcsOrvex {

/// Shows an entity in editor tools; nothing at run time writes or reads it.
class DebugEntityMono : public Engine::SceneComponent {
public:
    Ecs::Entity entity;

    ENGINE_REFLECT(DebugEntityMono, entity)
};
// In the header: only scene files make it, and a static library drops an object file nothing refers to.
ENGINE_COMPONENT(DebugEntityMono, "DebugEntityMono", 0);

}  // namespace Tavro::EcsOrvex
