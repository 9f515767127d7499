/*
 * Registers EntityEnumMono with the engine's component registry under its own name.
 */
#include "entityenum/EntityEnumMono.h"

#include "engine/ComponentRegistry.h"

namespace Tavro::EntityEnum {

ENGINE_COMPONENT(EntityEnumMono, "EntityEnumMono", 0);

}  // namespace Tavro::EntityEnum
