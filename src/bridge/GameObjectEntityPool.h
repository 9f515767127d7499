#pragma once

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Tavro::EcsOrvex {

class GameObjectEntity;

/// The released objects of one template, reused last in, first out. Made and owned by the PoolManager of the
/// scene (shared with the objects taken from it).
class GameObjectEntityPool : public std::enable_shared_from_this<GameObjectEntityPool> {
public:
    /// Set and never read: released objects are deactivated, not hidden.
    static bool hideReleasedGameObjects;

    explicit GameObjectEntityPool(Engine::GameObject* prefab);

    struct Taken {
        /// Borrowed for the current call; owned by its scene.
        GameObjectEntity* view = nullptr;
        bool newInstance = false;
    };
    /// The last released object that still exists (its `pool` set to this pool), else a new instance of the
    /// template. NullReferenceError when the template is gone or its root has no GameObjectEntity (the new copy is
    /// destroyed again).
    [[nodiscard]] Taken GetGameObject();
    /// Clears the view's entity, deactivates its object and puts it on the stack. The object keeps its last pose.
    void ReleaseView(GameObjectEntity& view);

    Engine::Ref<Engine::GameObject> prefab;
    /// Released objects; an entry reads as null once its object was destroyed and is then skipped.
    std::vector<Engine::Ref<GameObjectEntity>> availableViews;
};

}  // namespace Tavro::EcsOrvex
