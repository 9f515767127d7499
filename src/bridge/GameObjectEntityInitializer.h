#pragma once

#include "ecs/Entity.h"
#include "engine/SceneComponent.h"

namespace Tavro::Ecs {
class World;
}

namespace Tavro::EcsOrvex {

/// A scene component beside a GameObjectEntity whose Initialize runs when its object is bound, after the entity's
/// components were stored. Destroyed after use like the authoring components, except on pooled objects, where it
/// runs again at every reuse. It must not start a binding or create objects that register.
class GameObjectEntityInitializer : public Engine::SceneComponent {
public:
    virtual void Initialize(Ecs::World& world, Ecs::Entity entity) = 0;
};

}  // namespace Tavro::EcsOrvex
