#pragma once
// The authoring forms of the grid package: the grid itself, an object's authored cell, and two unused tags.

#include "bridge/SerializedComponent.h"
#include "engine/math/Color.h"
#include "game/grid/GridComp.h"
#include "game/grid/GridComponents.h"

namespace Tavro::Grid {

/// Authors a grid: the GridComp value's description and transform. A new one holds 3 x 3 cells of 1 x 1 and no
/// entity; a grid whose transform was left unset uses its own object's transform. Binding gives the value a fresh
/// container with every cell empty and the entity of its own object.
class GridSerialized : public EcsOrvex::SerializedComponent<GridComp> {
public:
    GridSerialized();

    bool showGizmos = true;
    Engine::Color gizmosColor{0.0f, 1.0f, 0.0f, 1.0f};

    [[nodiscard]] GridComp GetComponent() override;

    TAVRO_SERIALIZED(GridSerialized, showGizmos, gizmosColor)
};

/// Authors an object's grid and cell; the grid entity comes from `gridSerialized`'s object when it is set.
class GridPositionSerialized : public EcsOrvex::SerializedComponent<GridPositionComp> {
public:
    Engine::Ref<GridSerialized> gridSerialized;
    /// Kept for the authoring files; has no effect.
    bool snap = true;

    [[nodiscard]] GridPositionComp GetComponent() override;

    TAVRO_SERIALIZED(GridPositionSerialized, gridSerialized, snap)
};

class GridNodeSerialized : public EcsOrvex::SerializedComponent<GridNodeComp> {
public:
    TAVRO_SERIALIZED(GridNodeSerialized)
};

class GridPrefabCanvasSerialized : public EcsOrvex::SerializedComponent<GridPrefabCanvasComp> {
public:
    TAVRO_SERIALIZED(GridPrefabCanvasSerialized)
};

}  // namespace Tavro::Grid
