/*
 * Builds the cell container of the fall's state and hands out the serialized copy with its
 * finished flag forced to false.
 */
#include "game/GridFallStatusComp.h"

namespace Tavro::Grid {

void GridFallStatusComp::InitializeCells() {
    auto fresh = std::make_shared<GridContainer<Ecs::Entity>>(Description());
    for (Engine::Vector2Int p : fresh->description.IterateBottomLeftToTopRight()) fresh->SetCell(p, Ecs::Entity::Null);
    // Swapped in only when every cell is Null; another holder of the old container keeps that one.
    gridContainer = std::move(fresh);
}

GridFallStatusSerialized::GridFallStatusSerialized() {
    component.gridContainer = std::make_shared<GridContainer<Ecs::Entity>>(GridDescription{{3, 3}, {1.0f, 1.0f}});
    component.isFallingFinished = false;
}

GridFallStatusComp GridFallStatusSerialized::GetComponent() {
    GridFallStatusComp value = component;
    value.isFallingFinished = false;
    return value;
}

}  // namespace Tavro::Grid
