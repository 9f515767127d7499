#pragma once
// GridContainer<T>: the cell store of one grid, a flat array in flat-index order.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/Entity.h"
#include "engine/Log.h"
#include "game/grid/GridDescription.h"

namespace Tavro::Grid {

namespace Detail {
/// Logs the refused write of a cell outside a grid.
void LogWriteOutside(Engine::Vector2Int p, Engine::Vector2Int size);
}  // namespace Detail

/// The cells of a grid. Shared by reference: every copy of a component that holds the same std::shared_ptr reads
/// and writes the same cells, and the store lives as long as the last holder.
///
/// Positions outside the grid never touch memory: GetCell gives the zero value of T, SetCell is refused with an
/// error log. Inside the grid there is no test beyond the bounds check.
template <class T>
class GridContainer {
public:
    GridContainer() = default;
    /// Copies the description and makes size.x * size.y cells of the zero value T{} (for entities the all-zero
    /// handle, which is neither empty nor alive).
    explicit GridContainer(const GridDescription& gridDescription)
        : description(gridDescription),
          cells(static_cast<std::size_t>(CellCount(gridDescription.size))) {}

    GridDescription description;
    std::vector<T> cells;

    void SetCell(Engine::Vector2Int p, T value) { SetCell(p.x, p.y, std::move(value)); }
    void SetCell(int x, int y, T value) {
        if (!Holds(x, y)) {
            Detail::LogWriteOutside({x, y}, description.size);
            return;
        }
        cells[Index(x, y)] = std::move(value);
    }

    [[nodiscard]] T GetCell(Engine::Vector2Int p) const { return GetCell(p.x, p.y); }
    [[nodiscard]] T GetCell(int x, int y) const { return Holds(x, y) ? cells[Index(x, y)] : T{}; }

    /// The cell and true; outside the grid the zero value T{} (for entities not Entity::Null) and false.
    [[nodiscard]] bool TryGetCell(Engine::Vector2Int p, T& value) const { return TryGetCell(p.x, p.y, value); }
    [[nodiscard]] bool TryGetCell(int x, int y, T& value) const {
        if (description.IsOutOfBounds(x, y) || !Holds(x, y)) {
            value = T{};
            return false;
        }
        value = cells[Index(x, y)];
        return true;
    }

private:
    static long long CellCount(Engine::Vector2Int size) {
        return size.x > 0 && size.y > 0 ? static_cast<long long>(size.x) * size.y : 0;
    }
    // The cell array may have been authored apart from the description; test both.
    [[nodiscard]] bool Holds(int x, int y) const noexcept {
        return !description.IsOutOfBounds(x, y) && Index(x, y) < cells.size();
    }
    [[nodiscard]] std::size_t Index(int x, int y) const noexcept {
        return static_cast<std::size_t>(description.GridPosToIdx(x, y));
    }
};

}  // namespace Tavro::Grid

namespace Engine::Reflect {

/// A shared container reads and writes as a record of its description (and of its cells, except for entities,
/// which are never authored). Reading into an empty pointer makes a container first.
template <class T>
struct TypeInfoFor<std::shared_ptr<Tavro::Grid::GridContainer<T>>> {
    using Pointer = std::shared_ptr<Tavro::Grid::GridContainer<T>>;
    static Tavro::Grid::GridContainer<T>& Target(void* owner) {
        Pointer& pointer = *static_cast<Pointer*>(owner);
        if (!pointer) pointer = std::make_shared<Tavro::Grid::GridContainer<T>>();
        return *pointer;
    }
    static const TypeInfo& Get() {
        static const TypeInfo info = [] {
            TypeInfo made;
            made.kind = Kind::Record;
            made.name = "GridContainer";
            made.cppType = &typeid(Pointer);
            made.fields.push_back(Field{"description", &TypeOf<Tavro::Grid::GridDescription>,
                                        [](void* owner) -> void* { return &Target(owner).description; }});
            if constexpr (!std::is_same_v<T, Tavro::Ecs::Entity>)
                made.fields.push_back(Field{"cells", &TypeOf<std::vector<T>>,
                                            [](void* owner) -> void* { return &Target(owner).cells; }});
            return made;
        }();
        return info;
    }
};

}  // namespace Engine::Reflect
