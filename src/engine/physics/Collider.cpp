/*
 * Connects each collider component to the matching world-space ray test. On every call the
 * object's current matrix is passed along with the collider's local shape values, so no
 * world-space shape is kept here that could go stale.
 */
#include "engine/physics/Collider.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "engine/render/Mesh.h"

namespace Engine {

std::optional<ShapeHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    return ShapeRaycast::Box(ray, maxDistance, transform()->localToWorldMatrix(), center, size);
}

std::optional<ShapeHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    return ShapeRaycast::Sphere(ray, maxDistance, transform()->localToWorldMatrix(), center, radius);
}

std::optional<ShapeHit> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    // direction is a plain int, so a value outside 0..2 falls back to the y axis: -1 and 3 both
    // become 1.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    return ShapeRaycast::Capsule(ray, maxDistance, transform()->localToWorldMatrix(), center, radius, height,
                                 static_cast<CapsuleDirection>(axis));
}

std::optional<ShapeHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
    // The mesh is optional, so this check must come before its vertices are read.
    if (!sharedMesh) return std::nullopt;
    return ShapeRaycast::Triangles(ray, maxDistance, transform()->localToWorldMatrix(), sharedMesh->Vertices(),
                                   sharedMesh->Triangles());
}

}  // namespace Engine
