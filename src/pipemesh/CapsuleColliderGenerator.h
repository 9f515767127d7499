#pragma once
// One capsule collider per path segment, pooled under a child object of the line.

#include <vector>

#include "engine/Ref.h"
#include "pipemesh/Fwd.h"

namespace Engine {
class Transform;
class CapsuleCollider;
}  // namespace Engine

namespace Tavro::LineRenderer3D {

/// Owned by a LineRenderer3D. The container and the colliders are engine objects under the line's object and
/// die with it; this class only refers to them. Pooled colliders are never destroyed here: a shorter path
/// deactivates the surplus ones and a longer one reactivates them in segment order before making new ones.
class CapsuleColliderGenerator {
public:
    /// Transform of the child object "Colliders", made by the first UpdateCollider.
    Engine::Ref<Engine::Transform> colliderContainer;
    /// One collider per segment, in segment order; the ones past the current segment count are inactive.
    std::vector<Engine::Ref<Engine::CapsuleCollider>> colliders;

    /// Activates the container and places capsule k along segment k (centre half-way, z axis along it, radius r,
    /// height length + r). PathData::UpdateData must be done for the current positions.
    void UpdateCollider(Engine::Transform& lineTransform, const PathData& pathData, const PipeMeshSettings& settings);
    /// Deactivates the container when there is one; the pool is kept.
    void DisableCollider();
};

}  // namespace Tavro::LineRenderer3D
