#pragma once
// CoroutineSystem: runs routines as entities, so that destroying the entity cancels its routine.

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"

namespace Tavro::Misc {

/// Steps every entity's CoroutineComp once per Update and destroys the entity in the update in which its
/// routine ends. A routine started before the system's Update of a frame runs its first step in the next
/// frame's Update (the first update only reaches the caller's sequence). Holds no data.
class CoroutineSystem : public Ecs::SystemBase {
public:
    /// A new entity (made at once, also inside an iteration) that runs `enumerator`. Its CoroutineComp is added
    /// through the world, so inside an iteration it arrives when that iteration ends. Cancel by destroying the
    /// entity while it is alive.
    Ecs::Entity StartCoroutine(Engine::Enumerator enumerator);

    /// The two-step wrapper: yields `enumerator` (run as a nested sequence until it ends), then destroys `entity`
    /// when it is still alive, and ends. The liveness test lets a routine destroy its own entity in its last
    /// step without a second destruction of the same handle.
    [[nodiscard]] static Engine::Enumerator RunAndDestroy(Ecs::Entity entity, Engine::Enumerator enumerator);

    /// One step of every routine entity, in one iteration; a finished routine loses its component (the entity's
    /// destruction, recorded by the wrapper, makes that removal moot).
    void Update();
};

}  // namespace Tavro::Misc
