#pragma once
// CubeLocalMovementCoroutineComp: the running shake of one shaken occupant's model.

#include <memory>

#include "core/Routine.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

/// On a cube (or another shaken occupant) while its model shakes. The routine is owned by the component (copies
/// share it); a new shake of the same entity replaces the component and drops the running routine with it.
struct CubeLocalMovementCoroutineComp : Tavro::Ecs::IComponent {
    std::shared_ptr<Tavro::Core::Routine> routine;

    ENGINE_REFLECT(CubeLocalMovementCoroutineComp)
};

}  // namespace Game
