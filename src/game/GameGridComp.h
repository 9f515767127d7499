#pragma once
// GameGridComp: the play window, on the grid entity beside its GridComp.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

/// Rows are numbered away from the hook. The play window is the rows EntryRow() .. FarRow(); the scans reach
/// from one row before the entry row to two beyond the far row, which level data keeps inside the grid.
struct GameGridComp : Tavro::Ecs::IComponent {
    /// The window's anchor row: the follow target's row at level start, then moved by the camera play window.
    int indexDown;
    /// Rows from the anchor to the window's first row.
    int emptyHeightCount;
    /// Rows from the anchor to the window's last row.
    int maxHeightCount;

    /// E: the window's row nearest the hook.
    [[nodiscard]] int EntryRow() const noexcept { return indexDown + emptyHeightCount; }
    /// M: the window's row farthest from the hook.
    [[nodiscard]] int FarRow() const noexcept { return indexDown + maxHeightCount; }

    ENGINE_REFLECT(GameGridComp, indexDown, emptyHeightCount, maxHeightCount)
};

class GameGridSerialized : public Tavro::EcsOrvex::SerializedComponent<GameGridComp> {
public:
    TAVRO_SERIALIZED(GameGridSerialized)
};

}  // namespace Game
