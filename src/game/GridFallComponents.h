#pragma once
// The components of the grid fall: falling items, rigid groups, gap cells and the end-of-fall tag.

#include <functional>
#include <vector>

#include "bridge/EcsReflect.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"

namespace Game {

/// An item that falls; an occupant without it is fixed. A gap cell's occupant carries it too, to let items through
/// (its own speed is unused).
struct GridFallComp : Tavro::Ecs::IComponent {
    /// World units per second.
    float speed;
    /// The item moved more than 0.01 units in the last pass.
    bool isFalling;
    /// Kept for authored data; nothing calls it.
    std::function<void()> onFallingComplete;

    ENGINE_REFLECT(GridFallComp, speed, isFalling)
};

/// Added on the pass in which an item's fall ends; the blast removes it.
struct FallFinishedComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(FallFinishedComp)
};

class GridFallSerialized : public Tavro::EcsOrvex::SerializedComponent<GridFallComp> {
public:
    TAVRO_SERIALIZED(GridFallSerialized)
};

}  // namespace Game

namespace Tavro::Grid {

/// A member of a rigid group: the other members (no repeats, never the member itself). Every member carries
/// GridFallComp and GridFallConnectionComp.
struct GridFallConnectionComp : Ecs::IComponent {
    std::vector<Ecs::Entity> gridFallConnectedEntities;
    /// The group was moved (or skipped) in the current pass; cleared after every pass.
    bool visited;

    ENGINE_REFLECT(GridFallConnectionComp, visited)
};

/// The occupant of a gap cell: items cross it but never rest in it.
struct GridFallGapComp : Ecs::IComponent {
    /// The item passing through the cell now; Entity::Null when none.
    Ecs::Entity fallEntity;

    ENGINE_REFLECT(GridFallGapComp)
};

/// Authors a rigid group as the linked scene objects of each member.
class GridFallConnectionSerialized : public EcsOrvex::SerializedComponent<GridFallConnectionComp> {
public:
    /// The other members; unset links are left out.
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> connectedGameObjectEntitiesEntities;

    /// The linked objects' entities in authored order without repeats; visited starts clear.
    [[nodiscard]] GridFallConnectionComp GetComponent() override;
    TAVRO_SERIALIZED(GridFallConnectionSerialized, connectedGameObjectEntitiesEntities)
};

class GridFallGapSerialized : public EcsOrvex::SerializedComponent<GridFallGapComp> {
public:
    /// No item passes at the start.
    [[nodiscard]] GridFallGapComp GetComponent() override;
    TAVRO_SERIALIZED(GridFallGapSerialized)
};

}  // namespace Tavro::Grid
