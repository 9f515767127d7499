#pragma once

#include <memory>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::EcsOrvex {

class GameObjectEntityPool;

/// The pools of the current scene, by template. Lives on a scene object "PoolManager" made on first use and not
/// kept across loads, so every scene starts with no pools.
class PoolManager : public Engine::SceneComponent {
public:
    /// The current manager, made on a new object "PoolManager" when there is none or its object was destroyed.
    /// Borrowed for the current call.
    [[nodiscard]] static PoolManager& Instance();
    /// The pool of `prefab` (by instance id), made empty on first request. Shared: pooled objects hold it too.
    [[nodiscard]] std::shared_ptr<GameObjectEntityPool> GetPool(Engine::GameObject* prefab);

    std::unordered_map<int, std::shared_ptr<GameObjectEntityPool>> poolMap;
    static Engine::Ref<PoolManager> instance;
};

}  // namespace Tavro::EcsOrvex
