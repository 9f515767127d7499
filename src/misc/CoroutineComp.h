#pragma once

#include <memory>

#include "core/Routine.h"
#include "ecs/ComponentInfo.h"

namespace Tavro::Misc {

/// The running routine of a routine entity. Shared: copies of the component step one routine.
struct CoroutineComp : Ecs::IComponent {
    std::shared_ptr<Core::Routine> routine;
};

}  // namespace Tavro::Misc
