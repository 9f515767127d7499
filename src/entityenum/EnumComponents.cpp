/*
 * Fills an enum value's identifier from its scene object's name on reset.
 */
#include "entityenum/EnumComponents.h"

namespace Tavro::EntityEnum {

void EnumIdSerialized::CH_Reset() { component.name = gameObject()->name; }

}  // namespace Tavro::EntityEnum
