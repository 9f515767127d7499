/*
 * Turns gameplay calls made in cells, world points or rays into operations on the shared cell
 * store and its GridDescription. World input goes through the transform's inverse into local
 * space, where the description rounds it to a cell; cell centres travel the other way with local z
 * = 0. Writes are tested against the bounds first and reach the container only when they pass.
 */
#include "game/grid/GridComp.h"

#include <string>

#include "core/VectorMath.h"
#include "engine/math/Plane.h"

namespace Tavro::Grid {

using Ecs::Entity;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;

namespace Detail {
// Kept outside the template so that GridContainer<T> and GridComp share one message. A GridComp
// without a container reports its size as 0x0.
void LogWriteOutside(Vector2Int p, Vector2Int size) {
    Engine::Log::Error("Grid cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is outside the " +
                       std::to_string(size.x) + "x" + std::to_string(size.y) + " grid; the write is refused");
}
}  // namespace Detail

namespace {
Vector3 ToWorld(const Engine::Ref<Engine::Transform>& t, Vector3 local) {
    return t ? t->TransformPoint(local) : local;
}
Vector3 ToLocal(const Engine::Ref<Engine::Transform>& t, Vector3 world) {
    return t ? t->InverseTransformPoint(world) : world;
}
}  // namespace

GridDescription GridComp::Description() const noexcept {
    return gridContainer ? gridContainer->description : GridDescription{};
}

void GridComp::InitializeCells() {
    auto fresh = std::make_shared<GridContainer<Entity>>(Description());
    // The constructor leaves cells at T{}, which IsEmpty would not report as empty, hence the
    // explicit fill.
    for (Vector2Int p : fresh->description.IterateBottomLeftToTopRight()) fresh->SetCell(p, Entity::Null);
    gridContainer = std::move(fresh);
}

void GridComp::SetCell(Entity e, Vector2Int p) {
    // Testing before the event keeps handlers from hearing of a write that is then refused.
    if (!gridContainer || gridContainer->description.IsOutOfBounds(p)) {
        Detail::LogWriteOutside(p, Description().size);
        return;
    }
    // The cell still holds its old occupant here, so a handler that needs it can read it from the
    // grid.
    if (!onCellChangedEvent.IsEmpty()) onCellChangedEvent.Raise({gridEntity, p, Entity::Null, e});
    gridContainer->SetCell(p, e);
}

void GridComp::SetEmpty(int x, int y) {
    if (!gridContainer || gridContainer->description.IsOutOfBounds(x, y)) {
        Detail::LogWriteOutside({x, y}, Description().size);
        return;
    }
    gridContainer->SetCell(x, y, Entity::Null);
}

Vector3 GridComp::GridPosToWorldPos(Vector2Int p) const {
    const Vector2 centre = Description().GridPosToLocalPos(p);
    return ToWorld(gridTransform, {centre.x, centre.y, 0.0f});
}

Vector2Int GridComp::WorldPosToGridPos(Vector3 w) const {
    // With the identity and 3 x 3 unit cells, world (0.6, -0.2, 5) becomes (1.6, 0.8) in cell
    // units and rounds to cell (2, 1).
    const Vector3 local = ToLocal(gridTransform, w);
    return Description().LocalPosToGridPos({local.x, local.y});
}

Vector3 GridComp::SnapWorldPos(Vector3 w) const {
    return ToWorld(gridTransform, Description().SnapLocalPos(ToLocal(gridTransform, w)));
}

Vector3 GridComp::LocalToWorld(Vector2 l) const { return ToWorld(gridTransform, {l.x, l.y, 0.0f}); }

Vector3 GridComp::RaycastToWorldPos(const Engine::Ray& r) const {
    const Vector3 normal = Vector3::Normalize(gridTransform ? gridTransform->forward() : Vector3::forward);
    const Vector3 origin = gridTransform ? gridTransform->position() : Vector3{};
    // The distance is chosen so that dot(normal, p) + distance is 0 on the grid plane: normal (0,
    // 0, 1) and origin (0, 0, 5) give -5.
    return Core::VectorMath::RayPointOnPlane(r, Engine::Plane{normal, -Vector3::Dot(normal, origin)});
}

Vector2 GridComp::RaycastToGridLocalPos(const Engine::Ray& r) const {
    const Vector3 local = ToLocal(gridTransform, RaycastToWorldPos(r));
    return {local.x, local.y};
}

Vector2Int GridComp::RaycastToGridPos(const Engine::Ray& r) const {
    return Description().LocalPosToGridPos(RaycastToGridLocalPos(r));
}

bool GridComp::RayCast(Vector2Int start, Vector2Int dir, HitInfo& hit, bool ignoreStartPos) const {
    const GridDescription description = Description();
    // A start outside the grid ends the walk at once, even if dir points inwards. Only the cells
    // stepped on are tested: dir (2, 0) from (0, 1) tests (0, 1) and (2, 1) but skips (1, 1).
    Vector2Int p = ignoreStartPos ? start + dir : start;
    while (!description.IsOutOfBounds(p)) {
        if (!IsEmpty(p)) {
            hit = {GetCell(p), p};
            return true;
        }
        // A zero step would never leave the grid.
        if (dir == Vector2Int::zero) break;
        p += dir;
    }
    hit = {Entity::Null, {0, 0}};
    return false;
}

}  // namespace Tavro::Grid
