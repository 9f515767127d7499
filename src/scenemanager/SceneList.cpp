/*
 * Maps level numbers to children of the list's object, so child order is level order.
 * GetSceneRepeat folds a level number into the list and passes the result to GetScene, so the
 * node's levelNo holds the folded number, not the requested one.
 */
#include "scenemanager/SceneList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "scenemanager/SceneNode.h"

namespace Tavro::SceneManager {

int SceneList::GetSceneCount() const { return transform()->childCount(); }

SceneNode* SceneList::GetScene(int sceneNo) {
    if (sceneNo < 1) throw std::out_of_range("scene numbers start at 1");
    auto* node = transform()->GetChild(sceneNo - 1)->gameObject()->GetComponent<SceneNode>();
    if (node != nullptr) node->levelNo = sceneNo;
    return node;
}

SceneNode* SceneList::GetSceneRepeat(int sceneNo, int repeatStartLevel) {
    const int count = GetSceneCount();
    if (count == 0) {
        Engine::Log::Error("The scene list \"" + gameObject()->name + "\" has no scenes");
        return nullptr;
    }
    // A bad stored level number must not fail the same way on every launch.
    const int level = std::max(sceneNo, 1);
    if (level <= count) return GetScene(level);
    const int blockStart = repeatStartLevel == -1 ? count / 3 : repeatStartLevel;
    // With 10 scenes and -1 the block starts at 3, so level 11 plays scene 3 + 11 % 7 = 7.
    if (blockStart >= 1 && blockStart < count) return GetScene(blockStart + level % (count - blockStart));
    // With 2 scenes and -1 the start is 0, so level 3 wraps to (3 - 1) % 2 + 1 = 1.
    return GetScene((level - 1) % count + 1);
}

std::vector<SceneNode*> SceneList::Iterate() const {
    std::vector<SceneNode*> nodes;
    const int count = GetSceneCount();
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) nodes.push_back(transform()->GetChild(i)->gameObject()->GetComponent<SceneNode>());
    return nodes;
}

}  // namespace Tavro::SceneManager
