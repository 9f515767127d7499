#pragma once
// GameObjectPool: inactive copies of one template, handed out and taken back last in, first out.

#include <cstddef>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tavro::Core {

/// Owned by the component that made it. The pooled objects are ordinary scene objects: they go with their scene
/// and the pool is not cleared on destruction; pooled objects already destroyed are skipped. An empty pool copies
/// the template, so a get never fails for lack of objects. Release does not check where the object came from or
/// whether it is pooled already. Returned pointers are borrowed for the current call.
class GameObjectPool {
public:
    /// Keeps the template, reserves nCapacity, then Warm(nInstance).
    GameObjectPool(Engine::GameObject& prefab, int nInstance, std::size_t nCapacity);

    /// Adds nInstance inactive copies, then takes and returns the top one once, so a warmed pool holds at least
    /// one object. The template is inactive while it is copied and gets its earlier active flag back.
    void Warm(int nInstance);
    /// The last pooled object (or a fresh copy of the template), activated.
    [[nodiscard]] Engine::GameObject* GetGameObject();
    /// As GetGameObject, placed at the world pose before it is activated; returns its transform.
    [[nodiscard]] Engine::Transform* GetTransform(Engine::Vector3 pos, Engine::Quaternion rot);
    /// Deactivates the object and pushes it onto the pool.
    void ReleaseGameObject(Engine::GameObject& view);

    Engine::Ref<Engine::GameObject> prefab;
    /// Used as a stack: the back is handed out first.
    std::vector<Engine::Ref<Engine::GameObject>> pooledObjects;

private:
    /// The top live pooled object, still inactive, or null when none is left.
    Engine::GameObject* PopPooled();
};

}  // namespace Tavro::Core
