#pragma once
// SceneListScriptable: a scene list kept as plain data, numbered from index 0 (ChangeLevelOrder leaves 0 empty).

#include <string>
#include <vector>

#include "engine/Reflect.h"
#include "scenemanager/SceneRef.h"

namespace Tavro::SceneManager {

struct SceneListScriptable {
    std::vector<SceneRef> scenes;

    /// The path for `levelNo`: scenes[levelNo] below the length L; above, index r + levelNo mod (L - r) with
    /// r = `repeatStartLevel` (L / 3 for -1). Negative numbers are taken as 0, and a block that does not fit
    /// (r < 0 or r >= L) wraps over the whole array. Empty for an empty array.
    [[nodiscard]] std::string GetScene(int levelNo, int repeatStartLevel) const;
    /// A new list with entry 0 empty and entry i + 1 a copy of scenes[newOrder[i]]. std::out_of_range for an
    /// index outside this list.
    [[nodiscard]] SceneListScriptable ChangeLevelOrder(const std::vector<int>& newOrder) const;

    ENGINE_REFLECT(SceneListScriptable, scenes)
};

}  // namespace Tavro::SceneManager
