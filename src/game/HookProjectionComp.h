#pragma once
// HookProjectionComp: the aim line's emitter; ItemProjectionComp: the colour of a ghost-cube template.

#include <memory>
#include <string>
#include <vector>

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

/// The emitter's world position is the line's start and its up axis the line's direction.
struct HookProjectionComp : Tavro::Ecs::IComponent {
    /// Draws the dots; not owned. Authored with room for at least 52 particles and no emission of its own.
    Engine::Ref<Engine::ParticleSystem> particleSystem;
    /// Work buffer for reading and writing the live particles; made at the level start when missing.
    std::shared_ptr<std::vector<Engine::Particle>> particles;
    /// The line is shown and updated.
    bool isActive;
    ENGINE_REFLECT(HookProjectionComp, particleSystem, isActive)
};

class HookProjectionSerialized : public Tavro::EcsOrvex::SerializedComponent<HookProjectionComp> {
public:
    TAVRO_SERIALIZED(HookProjectionSerialized)
};

/// On a ghost-cube template: the colour it stands for (one of the ObjectiveType names).
struct ItemProjectionComp : Tavro::Ecs::IComponent {
    std::string itemType;
    ENGINE_REFLECT(ItemProjectionComp, itemType)
};

class ItemProjectionSerialized : public Tavro::EcsOrvex::SerializedComponent<ItemProjectionComp> {
public:
    TAVRO_SERIALIZED(ItemProjectionSerialized)
};

}  // namespace Game
