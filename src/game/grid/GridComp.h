#pragma once
// GridComp: the component of a grid entity, through which gameplay reads and writes the board.

#include <memory>

#include "base/Event.h"
#include "bridge/EcsReflect.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Ray.h"
#include "game/grid/CellChangedEvent.h"
#include "game/grid/GridContainer.h"

namespace Tavro::Grid {

/// The board of a grid entity: its cells (an empty cell holds Entity::Null), the transform whose local XY plane
/// the grid lies in (origin at the grid centre), and the entity that carries it.
///
/// A value type whose cell store is shared: copies (a closure, a path finder) read and write the same cells. A
/// value without a container (GridComp{}) has no cells: every position is outside it.
///
/// Cell access tests bounds: outside the grid GetCell gives Entity::Null (so IsEmpty is true) and SetCell and
/// SetEmpty are refused with an error log. The world conversions need `gridTransform`; without a live transform
/// they use the identity.
struct GridComp : Ecs::IComponent {
    struct HitInfo {
        Ecs::Entity entity;
        Engine::Vector2Int entityGridPos;
    };

    std::shared_ptr<GridContainer<Ecs::Entity>> gridContainer;
    Engine::Ref<Engine::Transform> gridTransform;
    Ecs::Entity gridEntity;
    /// Raised by SetCell before the write; handlers run in subscription order.
    Event<CellChangedEvent> onCellChangedEvent;

    /// A copy of the container's description (zero size without a container).
    [[nodiscard]] GridDescription Description() const noexcept;

    /// Replaces the container by a new one of the same description with every cell Entity::Null. Other copies
    /// keep the old container.
    void InitializeCells();

    // Inline: every gameplay scan goes through here.
    [[nodiscard]] Ecs::Entity GetCell(int x, int y) const {
        if (!gridContainer || gridContainer->description.IsOutOfBounds(x, y)) return Ecs::Entity::Null;
        return gridContainer->GetCell(x, y);
    }
    [[nodiscard]] Ecs::Entity GetCell(Engine::Vector2Int p) const { return GetCell(p.x, p.y); }
    /// Raises onCellChangedEvent {gridEntity, p, Entity::Null, e} when it has handlers, then writes e.
    void SetCell(Ecs::Entity e, Engine::Vector2Int p);
    void SetCell(Ecs::Entity e, int x, int y) { SetCell(e, Engine::Vector2Int{x, y}); }
    /// Writes Entity::Null; raises nothing.
    void SetEmpty(int x, int y);
    void SetEmpty(Engine::Vector2Int p) { SetEmpty(p.x, p.y); }
    /// The occupant has the index and generation of Entity::Null.
    [[nodiscard]] bool IsEmpty(Engine::Vector2Int p) const { return GetCell(p).IsNull(); }
    [[nodiscard]] bool IsEmpty(int x, int y) const { return GetCell(x, y).IsNull(); }

    /// The world point of the cell centre.
    [[nodiscard]] Engine::Vector3 GridPosToWorldPos(Engine::Vector2Int p) const;
    [[nodiscard]] Engine::Vector3 GridPosToWorldPos(int x, int z) const { return GridPosToWorldPos({x, z}); }
    /// The cell of the local x and y of a world point (local z ignored); may lie outside the grid.
    [[nodiscard]] Engine::Vector2Int WorldPosToGridPos(Engine::Vector3 w) const;
    /// The centre of the nearest cell on the grid plane; not clamped to the grid.
    [[nodiscard]] Engine::Vector3 SnapWorldPos(Engine::Vector3 w) const;
    [[nodiscard]] Engine::Vector3 LocalToWorld(Engine::Vector2 l) const;
    /// Where the ray's line meets the grid plane (normal: the transform's forward axis).
    [[nodiscard]] Engine::Vector3 RaycastToWorldPos(const Engine::Ray& r) const;
    [[nodiscard]] Engine::Vector2 RaycastToGridLocalPos(const Engine::Ray& r) const;
    [[nodiscard]] Engine::Vector2Int RaycastToGridPos(const Engine::Ray& r) const;

    /// Walks from `start` (or start + dir with `ignoreStartPos`) by `dir` while inside the grid; the first occupied
    /// cell fills `hit` and gives true. Leaving the grid gives false and hit = {Entity::Null, (0, 0)}. A zero `dir`
    /// tests one cell only.
    bool RayCast(Engine::Vector2Int start, Engine::Vector2Int dir, HitInfo& hit, bool ignoreStartPos) const;

    ENGINE_REFLECT(GridComp, gridContainer, gridTransform, gridEntity)
};

}  // namespace Tavro::Grid
