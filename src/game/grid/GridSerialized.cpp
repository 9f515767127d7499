/*
 * Turns authored grid components into runtime values, supplying the entity behind a scene object
 * and, for a grid, a new store of empty cells.
 */
#include "game/grid/GridSerialized.h"

#include "bridge/GameObjectEntity.h"
#include "engine/GameObject.h"

namespace Tavro::Grid {

namespace {
// A null object, or one without a GameObjectEntity, gives Entity::Null.
Ecs::Entity EntityOf(const Engine::GameObject* object) {
    const auto* goe = object ? object->GetComponent<EcsOrvex::GameObjectEntity>() : nullptr;
    return goe ? goe->entity : Ecs::Entity::Null;
}
}  // namespace

GridSerialized::GridSerialized() {
    component.gridContainer = std::make_shared<GridContainer<Ecs::Entity>>(GridDescription{{3, 3}, {1.0f, 1.0f}});
    component.gridEntity = Ecs::Entity::Null;
}

GridComp GridSerialized::GetComponent() {
    if (!component.gridTransform) component.gridTransform = transform();
    // Each call makes a new store, so values returned earlier keep their own cells.
    component.InitializeCells();
    component.gridEntity = EntityOf(gameObject());
    return component;
}

GridPositionComp GridPositionSerialized::GetComponent() {
    // When unset, the gridEntity already in the component stays.
    if (gridSerialized) component.gridEntity = EntityOf(gridSerialized->gameObject());
    return component;
}

}  // namespace Tavro::Grid
