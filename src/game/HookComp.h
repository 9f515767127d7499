#pragma once
// HookComp: the hook and the cubes it carries; HookInputFollowComp: the aim point the finger moves.

#include <memory>
#include <vector>

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/render/TrailRenderer.h"

namespace Game {

/// The hook (one per level). `carryingEntities` is shared by the copies of one hook's component; it holds the
/// carried cubes in take order (entry 0: the cube of the run's farthest row, nearest the hook's tip).
struct HookComp : Tavro::Ecs::IComponent {
    std::shared_ptr<std::vector<Tavro::Ecs::Entity>> carryingEntities;
    /// Emits while the hook rises; not owned.
    Engine::Ref<Engine::TrailRenderer> trailRenderer;

    ENGINE_REFLECT(HookComp, trailRenderer)
};

/// Gives every hook it authors a new empty list of its own, so hooks made from one template never share one.
class HookSerialized : public Tavro::EcsOrvex::SerializedComponent<HookComp> {
public:
    [[nodiscard]] HookComp GetComponent() override;
    TAVRO_SERIALIZED(HookSerialized)
};

/// Tag of the follow target (one per level).
struct HookInputFollowComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(HookInputFollowComp)
};

class HookInputFollowSerialized : public Tavro::EcsOrvex::SerializedComponent<HookInputFollowComp> {
public:
    TAVRO_SERIALIZED(HookInputFollowSerialized)
};

}  // namespace Game
