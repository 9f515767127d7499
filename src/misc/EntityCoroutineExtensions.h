#pragma once

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"

namespace Tavro::Misc::EntityCoroutineExtensions {

/// `system`'s CoroutineSystem (made on first request) starts `enumerator`; the routine entity is returned.
Ecs::Entity StartCoroutine(const Ecs::SystemBase& system, Engine::Enumerator enumerator);

}  // namespace Tavro::Misc::EntityCoroutineExtensions
