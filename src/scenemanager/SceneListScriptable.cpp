/*
 * Picks a scene path for a level from a plain array, and builds reordered copies of that array
 * without changing the source.
 */
#include "scenemanager/SceneListScriptable.h"

#include <algorithm>

namespace Tavro::SceneManager {

std::string SceneListScriptable::GetScene(int levelNo, int repeatStartLevel) const {
    const int length = static_cast<int>(scenes.size());
    if (length == 0) return {};
    const int level = std::max(levelNo, 0);
    if (level < length) return scenes[static_cast<std::size_t>(level)].scenePath;
    const int blockStart = repeatStartLevel == -1 ? length / 3 : repeatStartLevel;
    // Indices are zero-based: 10 scenes with -1 give start 3, so level 10 reads index 3 + 10 % 7 =
    // 6.
    const int index = blockStart >= 0 && blockStart < length ? blockStart + level % (length - blockStart)
                                                             : level % length;
    return scenes[static_cast<std::size_t>(index)].scenePath;
}

SceneListScriptable SceneListScriptable::ChangeLevelOrder(const std::vector<int>& newOrder) const {
    SceneListScriptable reordered;
    reordered.scenes.reserve(newOrder.size() + 1);
    reordered.scenes.emplace_back();
    // A negative index converts to a huge size_t, so at() throws for it as well.
    for (const int index : newOrder) reordered.scenes.push_back(scenes.at(static_cast<std::size_t>(index)));
    return reordered;
}

}  // namespace Tavro::SceneManager
