/*
 * Looks up an enum value's entity by comparing identifiers across a whole filter, without an index
 * or cache.
 */
#include "entityenum/EntityEnumUtils.h"

namespace Tavro::EntityEnum::EntityEnumUtils {

Ecs::Entity GetEnum(Ecs::Filter filter, std::string_view enumId) {
    Ecs::Entity result = Ecs::Entity::Null;
    filter.For([&](Ecs::Entity entity, EnumIdComp& id) {
        if (id.name == enumId) result = entity;
    });
    return result;
}

}  // namespace Tavro::EntityEnum::EntityEnumUtils
