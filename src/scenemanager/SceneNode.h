#pragma once
// SceneNode: one level scene of a SceneList, as a child object of the list.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "scenemanager/SceneRef.h"

namespace Tavro::SceneManager {

class SceneNode : public Engine::SceneComponent {
public:
    /// The level number this node was last asked for (SceneList::GetScene writes it).
    int levelNo = 0;
    SceneRef sceneRef;

    ENGINE_REFLECT(SceneNode, levelNo, sceneRef)
};

}  // namespace Tavro::SceneManager

ENGINE_COMPONENT(Tavro::SceneManager::SceneNode, "SceneNode");
