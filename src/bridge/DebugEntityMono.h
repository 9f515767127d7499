#pragma once

#include "bridge/EcsReflect.h"
#include "ecs/Entity.h"
#include "engine/SceneComponent.h"

namespace Tavro::EcsOrvex {

/// Shows an entity in editor tools; nothing at run time writes or reads it.
class DebugEntityMono : public Engine::SceneComponent {
public:
    Ecs::Entity entity;

    ENGINE_REFLECT(DebugEntityMono, entity)
};

}  // namespace Tavro::EcsOrvex
