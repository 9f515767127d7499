#pragma once
// GridPrefabReferences: the templates of the grid-fall test scene (injected into its world).

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Game {

class GridPrefabReferences : public Engine::SceneComponent {
public:
    /// An item that falls; fills the empty cells at the start and is placed by a tap with left Shift.
    Engine::Ref<Engine::GameObject> gridItemPrefab;
    /// An item that stays where it is put; placed by a tap without modifier keys.
    Engine::Ref<Engine::GameObject> gridItemNotFallingPrefab;

    GridPrefabReferences& operator=(const GridPrefabReferences& other) noexcept {
        if (this == &other) return *this;
        SceneComponent::operator=(other);
        gridItemPrefab = other.gridItemPrefab;
        gridItemNotFallingPrefab = other.gridItemNotFallingPrefab;
        return *this;
    }

    ENGINE_REFLECT(GridPrefabReferences, gridItemPrefab, gridItemNotFallingPrefab)
};

}  // namespace Game

ENGINE_COMPONENT(Game::GridPrefabReferences, "GridPrefabReferences");
