#pragma once
// ItemGridPlacementSystem: writes the authored cubes and finish-line objects into the grid at level start.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/SystemBase.h"
#include "engine/Reflect.h"

namespace Game {

/// A scene object put into the grid cell under it at level start.
struct GridFinishLineObjectComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(GridFinishLineObjectComp)
};

class GridFinishLineObjectSerialized : public Tavro::EcsOrvex::SerializedComponent<GridFinishLineObjectComp> {
public:
    TAVRO_SERIALIZED(GridFinishLineObjectSerialized)
};

class ItemGridPlacementSystem : public Tavro::Ecs::SystemBase {
public:
    /// On the one entity with GridComp and GameGridComp: indexDown = the follow target's row (the last one visited
    /// with several), then every cube and after them every finish-line object goes into the cell of its world
    /// position; those outside the grid stay out of it. A later object in the same cell replaces the earlier.
    /// A scene without a grid entity is left alone.
    void Awake();
};

}  // namespace Game
