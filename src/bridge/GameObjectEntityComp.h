#pragma once

#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"

namespace Tavro::EcsOrvex {

class GameObjectEntity;

/// The link from an entity back to its scene object. When the component is discarded (the entity is destroyed,
/// at once or at playback, or the component is removed) the link reset returns a pooled object to its pool or
/// destroys an unpooled one. Never reset when the entity only moves to another archetype.
struct GameObjectEntityComp : Ecs::IComponent {
    Engine::Ref<GameObjectEntity> gameObjectEntity;

    /// Start-up hook: installs Reset as the pool's reset hook of this type.
    static void Init();
    /// The link reset. An object that is destroyed or being destroyed is left alone: it is going already, and a
    /// dying object must not go back into a pool. Never throws (pool hooks must not).
    static void Reset(GameObjectEntityComp& comp) noexcept;
};

}  // namespace Tavro::EcsOrvex
