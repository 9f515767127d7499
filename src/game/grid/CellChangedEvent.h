#pragma once

#include "ecs/Entity.h"
#include "engine/math/Vector2Int.h"

namespace Tavro::Grid {

/// What GridComp::SetCell reports before it writes. `oldEntity` is always Entity::Null: the previous occupant is
/// not looked up.
struct CellChangedEvent {
    Ecs::Entity gridEntity;
    Engine::Vector2Int gridPos;
    Ecs::Entity oldEntity;
    Ecs::Entity newEntity;
};

}  // namespace Tavro::Grid
