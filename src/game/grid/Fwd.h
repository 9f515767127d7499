/*
 * Lets other headers name the grid types by pointer or reference without their definitions;
 * GridDebug stands apart because it is declared in the global namespace.
 */
#pragma once
// Forward declarations of the grid package.

namespace Tavro::Grid {

class GridDescription;
class GridPositions;
template <class T>
class GridContainer;
struct GridComp;
struct CellChangedEvent;
struct GridPositionComp;
struct GridNodeComp;
struct GridPrefabCanvasComp;
class GridSerialized;
class GridPositionSerialized;
class GridNodeSerialized;
class GridPrefabCanvasSerialized;
class GridSnapMono;
struct PrefabPaletteScriptable;
struct Vector2IntExtensions;

}  // namespace Tavro::Grid

struct GridDebug;
