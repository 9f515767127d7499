/*
 * Gives systems their manager's world and stores each new system after announcing it.
 */
#include "ecs/SystemManager.h"

#include <stdexcept>

#include "base/Errors.h"
#include "ecs/TypeName.h"

namespace Tavro::Ecs {

World& SystemBase::world() const {
    if (!systemManager) throw NullReferenceError("SystemBase used before its SystemManager set it up");
    return systemManager->world;
}

void SystemManager::Add(std::unique_ptr<SystemBase> system, std::type_index type) {
    onNewSystem.Raise(*system);
    if (systems_.contains(type)) throw std::invalid_argument(DuplicateKeyMessage(DemangledTypeName(type.name())));
    // Moving the pointer leaves the object in place, so the reference Get<T> took beforehand stays
    // valid.
    systems_.emplace(type, std::move(system));
}

}  // namespace Tavro::Ecs
