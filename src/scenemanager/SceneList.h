#pragma once
// SceneList: the ordered level scenes, one child object (with a SceneNode) per scene; child 1 is level 1.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::SceneManager {

class SceneNode;

class SceneList : public Engine::SceneComponent {
public:
    /// Authoring only: the template new nodes were made from.
    Engine::Ref<Engine::GameObject> sceneNodePrefab;

    /// The number of children of the list's object.
    [[nodiscard]] int GetSceneCount() const;
    /// The node of child `sceneNo` (1-based), with `sceneNo` written into its levelNo. std::out_of_range outside
    /// [1, GetSceneCount()]; null when that child carries no SceneNode. Borrowed for the current call.
    SceneNode* GetScene(int sceneNo);
    /// The node that plays level `sceneNo`: levels up to the count get their own scene; above it they cycle
    /// through the block of scenes r .. count - 1, r = `repeatStartLevel` (count / 3 for -1), as scene
    /// r + sceneNo mod (count - r). Numbers below 1 are taken as 1, and a block that does not fit the list
    /// (r < 1 or r >= count) makes the levels wrap over the whole list instead. With no scenes the error is
    /// logged and null returned.
    SceneNode* GetSceneRepeat(int sceneNo, int repeatStartLevel);
    /// The node of every child, in child order (null for a child without one). Borrowed for the current call.
    [[nodiscard]] std::vector<SceneNode*> Iterate() const;

    ENGINE_REFLECT(SceneList, sceneNodePrefab)
};

}  // namespace Tavro::SceneManager

ENGINE_COMPONENT(Tavro::SceneManager::SceneList, "SceneList");
