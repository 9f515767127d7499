#pragma once
// The small components of the grid package; no system reads them.

#include <memory>

#include "bridge/EcsReflect.h"
#include "ecs/ComponentInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/grid/GridContainer.h"

namespace Tavro::Grid {

/// An object's grid and cell as authored.
struct GridPositionComp : Ecs::IComponent {
    Ecs::Entity gridEntity;
    Engine::Vector2Int gridPos;
    ENGINE_REFLECT(GridPositionComp, gridEntity, gridPos)
};

/// A tag.
struct GridNodeComp : Ecs::IComponent {
    ENGINE_REFLECT(GridNodeComp)
};

/// A grid of scene-object templates as authored; shared between copies like the board.
struct GridPrefabCanvasComp : Ecs::IComponent {
    std::shared_ptr<GridContainer<Engine::Ref<Engine::GameObject>>> prefabGridsContainer;
    ENGINE_REFLECT(GridPrefabCanvasComp, prefabGridsContainer)
};

}  // namespace Tavro::Grid
