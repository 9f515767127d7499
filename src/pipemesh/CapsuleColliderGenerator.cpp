/*
 * Keeps a row of capsules matched to the segments of a path. Each update first secures the
 * container and drops dead pool entries, then re-places the colliders it can reuse, makes any that
 * are lacking and switches off the rest. Disabling acts on the container alone, so the next update
 * only has to reactivate it.
 */
#include "pipemesh/CapsuleColliderGenerator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshSettings.h"

namespace Tavro::LineRenderer3D {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Makes local z the capsule's long axis, the one LookRotation turns along the segment.
constexpr int kAlongZ = 2;

// A segment from (0,0,0) to (0,0,2) with radius 0.25 gives height 2.25 and centre (0,0,1), so the
// capsule reaches 0.125 past either end.
void Place(Engine::CapsuleCollider& collider, const PathData& path, std::size_t k, float radius) {
    collider.radius = radius;
    // One radius more than the segment, not two: neighbouring capsules overlap by half a cap at each joint.
    collider.height = path.lengths[k] + radius;
    collider.direction = kAlongZ;
    const Vector3 a = path.positions[k];
    const Vector3 b = path.positions[k + 1];
    collider.transform()->SetLocalPositionAndRotation((a + b) * 0.5f, Quaternion::LookRotation(b - a, Vector3::up));
}

}  // namespace

void CapsuleColliderGenerator::UpdateCollider(Engine::Transform& lineTransform, const PathData& pathData,
                                              const PipeMeshSettings& settings) {
    if (!colliderContainer) {
        // Whatever was pooled lived under the old container and went with it.
        colliders.clear();
        Engine::GameObject* container = Engine::GameObject::Create("Colliders");
        Engine::Transform* t = container->transform();
        t->SetParent(&lineTransform);
        // With an identity local pose the container's space equals the line's, so path points
        // serve as local positions unconverted.
        t->localPosition = Vector3::zero;
        t->localRotation = Quaternion::identity;
        t->localScale = Vector3::one;
        colliderContainer = t;
    }
    colliderContainer->gameObject()->SetActive(true);
    // A collider destroyed by someone else leaves the pool rather than failing every later build.
    std::erase_if(colliders, [](const auto& collider) { return !collider; });

    // The size is unsigned, so an empty path must not reach the subtraction. Five points give 4
    // segments: a pool of 3 gains one collider, a pool of 6 has its last two deactivated.
    const std::size_t segments = pathData.positions.size() < 2 ? 0 : pathData.positions.size() - 1;
    const std::size_t reused = std::min(segments, colliders.size());
    const float radius = settings.radius;
    for (std::size_t k = 0; k < reused; ++k) {
        Engine::CapsuleCollider& collider = *colliders[k];
        collider.gameObject()->SetActive(true);
        Place(collider, pathData, k, radius);
    }
    for (std::size_t k = reused; k < segments; ++k) {
        Engine::GameObject* object = Engine::GameObject::Create();
        // Parented before Place, which writes a pose relative to the parent.
        object->transform()->SetParent(colliderContainer.Get(), true);
        auto* collider = object->AddComponent<Engine::CapsuleCollider>();
        Place(*collider, pathData, k, radius);
        colliders.emplace_back(collider);
    }
    for (std::size_t k = segments; k < colliders.size(); ++k) colliders[k]->gameObject()->SetActive(false);
}

void CapsuleColliderGenerator::DisableCollider() {
    if (colliderContainer) colliderContainer->gameObject()->SetActive(false);
}

}  // namespace Tavro::LineRenderer3D
