#pragma once
// 3D colliders: shapes on scene objects that ray casts find. There is no simulation; contacts are injected.

#include <memory>
#include <optional>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeRaycast.h"

namespace Engine {

class Mesh;

/// The base of the 3D colliders. A collider takes part in queries while it is enabled on an active object; its
/// shape is read from its transform at query time, so moves are seen at once.
class Collider : public SceneComponent {
public:
    bool isTrigger = false;
    /// The shape's centre in the object's local space.
    Vector3 center;

    /// The first hit of ray (direction normalised here) within maxDistance, in world space; none when the ray
    /// starts inside the shape.
    [[nodiscard]] virtual std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const = 0;

    ENGINE_REFLECT(Collider, isTrigger, center)
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one;
    [[nodiscard]] std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const override;
    ENGINE_REFLECT(BoxCollider, size)
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    [[nodiscard]] std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const override;
    ENGINE_REFLECT(SphereCollider, radius)
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// Full length including both caps.
    float height = 2.0f;
    /// 0 = x, 1 = y, 2 = z.
    int direction = 1;
    [[nodiscard]] std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const override;
    ENGINE_REFLECT(CapsuleCollider, radius, height, direction)
};

/// A collider over a triangle mesh, read at query time (a mesh rebuilt every frame is seen as it is now).
/// One-sided: only front faces are hit.
class MeshCollider : public Collider {
public:
    /// Shared with whoever rebuilds it; null hits nothing.
    std::shared_ptr<const Mesh> sharedMesh;
    [[nodiscard]] std::optional<ShapeHit> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::BoxCollider, "BoxCollider");
ENGINE_COMPONENT(Engine::SphereCollider, "SphereCollider");
ENGINE_COMPONENT(Engine::CapsuleCollider, "CapsuleCollider");
ENGINE_COMPONENT(Engine::MeshCollider, "MeshCollider");
