#pragma once
// GridFallExampleSystem: the grid-fall test scene's board set-up and its tap editing (Control empties a cell, Shift
// adds a falling item, no modifier a fixed one).

#include "ecs/SystemBase.h"

namespace Game {

class GridFallExampleSystem : public Tavro::Ecs::SystemBase {
public:
    /// For every grid: puts the gap cells, the rigid-group members and the fixed test items (GridItemComp without
    /// GridFallComp) into the cells under them, then fills every empty cell with a new gridItemPrefab. An authored
    /// object outside the grid is skipped with an error line naming it. Needs the injected GridPrefabReferences.
    void Awake();
    /// On a finger-down this frame, edits the cell under the finger on the plane z = 0 (see the header comment);
    /// a cell outside the grid, or an occupied cell for an add, is left alone.
    void Update();
};

}  // namespace Game
