#pragma once
// GridFallStatusComp: the fall's planning mirror of a board, on the grid entity.

#include <memory>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "game/grid/GridContainer.h"

namespace Tavro::Grid {

/// A second grid of the board's geometry that records, per pass, where each processed cell's occupant ends up.
/// Sized once at level start and cleared at the start of every pass. Cell access goes through the container's
/// bounds check only (outside cells read the zero entity, writes are refused with a log).
struct GridFallStatusComp : Ecs::IComponent {
    std::shared_ptr<GridContainer<Ecs::Entity>> gridContainer;
    /// The last pass moved nothing.
    bool isFallingFinished;

    [[nodiscard]] GridDescription Description() const noexcept {
        return gridContainer ? gridContainer->description : GridDescription{};
    }
    /// A new container of the same description, every cell Entity::Null.
    void InitializeCells();
    void SetEmpty(Engine::Vector2Int p) { gridContainer->SetCell(p, Ecs::Entity::Null); }
    void SetCell(Ecs::Entity e, Engine::Vector2Int p) { gridContainer->SetCell(p, e); }
    [[nodiscard]] Ecs::Entity GetCell(Engine::Vector2Int p) const { return gridContainer->GetCell(p); }
    [[nodiscard]] bool IsEmpty(Engine::Vector2Int p) const { return GetCell(p).IsNull(); }

    ENGINE_REFLECT(GridFallStatusComp, gridContainer, isFallingFinished)
};

class GridFallStatusSerialized : public EcsOrvex::SerializedComponent<GridFallStatusComp> {
public:
    /// A 3 x 3 mirror of unit cells until the fall's start step sizes it.
    GridFallStatusSerialized();
    /// The authored value with isFallingFinished cleared.
    [[nodiscard]] GridFallStatusComp GetComponent() override;
    TAVRO_SERIALIZED(GridFallStatusSerialized)
};

}  // namespace Tavro::Grid
