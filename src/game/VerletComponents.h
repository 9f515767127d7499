#pragma once
// The rope: its two pins, its points and its tube renderer, with their authoring forms.

#include "bridge/SerializedComponent.h"
#include "core/DynamicArray.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "pipemesh/LineRenderer3D.h"

namespace Game {

/// The rope's ends: point 0 is pinned to `hookFixedTransform`, the last point to `hookBackTransform`. Not owned;
/// the two must be different transforms.
struct VerletFixedPointsComp : Tavro::Ecs::IComponent {
    Engine::Ref<Engine::Transform> hookBackTransform;
    Engine::Ref<Engine::Transform> hookFixedTransform;
    ENGINE_REFLECT(VerletFixedPointsComp, hookBackTransform, hookFixedTransform)
};

/// Current and previous world positions of the rope's points, same count and order. Filled by
/// VerletSystem::Awake; empty (capacity 0) until then.
struct VerletPhysicsComp : Tavro::Ecs::IComponent {
    Tavro::Core::DynamicArray<Engine::Vector3> positionsNow{0};
    Tavro::Core::DynamicArray<Engine::Vector3> positionsLast{0};
    ENGINE_REFLECT(VerletPhysicsComp)
};

/// The tube that draws the rope; not owned.
struct VerletRendererComp : Tavro::Ecs::IComponent {
    Engine::Ref<Tavro::LineRenderer3D::LineRenderer3D> lineRenderer3D;
    ENGINE_REFLECT(VerletRendererComp, lineRenderer3D)
};

class VerletFixedPointsSerialized : public Tavro::EcsOrvex::SerializedComponent<VerletFixedPointsComp> {
public:
    TAVRO_SERIALIZED(VerletFixedPointsSerialized)
};
class VerletPhysicsSerialized : public Tavro::EcsOrvex::SerializedComponent<VerletPhysicsComp> {
public:
    TAVRO_SERIALIZED(VerletPhysicsSerialized)
};
class VerletRendererSerialized : public Tavro::EcsOrvex::SerializedComponent<VerletRendererComp> {
public:
    TAVRO_SERIALIZED(VerletRendererSerialized)
};

}  // namespace Game
