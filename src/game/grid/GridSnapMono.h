#pragma once
// Two authoring leftovers of the grid package with no behaviour: an empty scene component and a palette asset.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::Grid {

class GridSnapMono : public Engine::SceneComponent {
public:
    ENGINE_REFLECT(GridSnapMono)
};

/// A list of templates; nothing reads it.
struct PrefabPaletteScriptable {
    std::vector<Engine::Ref<Engine::GameObject>> prefabList;
    ENGINE_REFLECT(PrefabPaletteScriptable, prefabList)
};

}  // namespace Tavro::Grid

ENGINE_COMPONENT(Tavro::Grid::GridSnapMono, "GridSnapMono");
