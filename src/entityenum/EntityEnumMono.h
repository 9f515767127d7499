#pragma once

#include <string>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Tavro::EntityEnum {

/// Names the enumeration that the values below this object belong to, for editor tools; nothing reads it while
/// the game runs.
class EntityEnumMono : public Engine::SceneComponent {
public:
    std::string className = "EntityEnum";
    ENGINE_REFLECT(EntityEnumMono, className)
};

}  // namespace Tavro::EntityEnum
