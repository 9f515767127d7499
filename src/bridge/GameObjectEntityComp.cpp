/*
 * Handles the end of an entity's link to its scene object. Init installs the hook; when a
 * component is discarded, Reset sends a live object back to its pool or destroys it, then clears
 * the link.
 */
#include "bridge/GameObjectEntityComp.h"

#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityPool.h"
#include "ecs/ComponentPool.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"

namespace Tavro::EcsOrvex {

void GameObjectEntityComp::Init() { Ecs::ComponentPool<GameObjectEntityComp>::Reset = &GameObjectEntityComp::Reset; }

void GameObjectEntityComp::Reset(GameObjectEntityComp& comp) noexcept {
    try {
        GameObjectEntity* goe = comp.gameObjectEntity.Get();
        if (goe && !goe->IsDestroyRequested() && !goe->gameObject()->IsDestroyRequested()) {
            if (goe->pool) {
                // Cleared first, so the object is already unbound when the pool receives it.
                goe->entity = Ecs::Entity::Null;
                goe->pool->ReleaseView(*goe);
            } else {
                Engine::Destroy(goe->gameObject());
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    // Reached after a logged failure too, so no stale link survives.
    comp.gameObjectEntity = nullptr;
}

}  // namespace Tavro::EcsOrvex
