#pragma once

#include <string_view>

#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "ecs/FilterExtensions.h"
#include "entityenum/EnumComponents.h"

namespace Tavro::EntityEnum::EntityEnumUtils {

/// The entity of `filter` (EnumIdComp is added to its includes) whose identifier equals `enumId` exactly; the
/// search visits every entity, so with duplicates the last one in iteration order wins. Entity::Null when none
/// matches. Consumes the filter.
[[nodiscard]] Ecs::Entity GetEnum(Ecs::Filter filter, std::string_view enumId);

/// GetEnum among the entities of `world` that carry T.
template <class T>
[[nodiscard]] Ecs::Entity GetEnum(Ecs::World& world, std::string_view enumId) {
    return GetEnum(Ecs::FilterExtensions::Q(world, 0).Include<T>(), enumId);
}

}  // namespace Tavro::EntityEnum::EntityEnumUtils
