#pragma once
// Ray queries against single collider shapes, in world space. The shapes are given in the local space of a
// transform (its localToWorld matrix); Physics::Raycast builds on these.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Where a ray met a shape. distance is along the normalised ray direction; normal is the world-space surface
/// normal at point, unit length.
struct ShapeHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

/// The capsule's long axis in its local space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

/// Pure functions. Each normalises ray.direction (a zero direction hits nothing) and returns the first surface
/// point with 0 <= distance <= maxDistance. A shape that contains the ray's origin is not hit: the solid shapes
/// (box, sphere, capsule) report nothing then, and triangle meshes are one-sided (only front faces, the side
/// (b - a) x (c - a) points to, are hit), so a ray leaving a closed mesh from inside finds nothing.
namespace ShapeRaycast {

/// An oriented box of the given size around center, exact under any affine transform (scale included).
[[nodiscard]] std::optional<ShapeHit> Box(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld,
                                          Vector3 center, Vector3 size) noexcept;

/// A sphere around center. Under scale it stays a sphere whose radius grows with the largest absolute axis
/// scale of the transform.
[[nodiscard]] std::optional<ShapeHit> Sphere(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld,
                                             Vector3 center, float radius) noexcept;

/// A capsule around center along direction: height is the full length including both caps (a height below
/// 2 * radius gives a sphere). The radius scales with the larger absolute scale of the two other axes, the height
/// with the scale of its own axis.
[[nodiscard]] std::optional<ShapeHit> Capsule(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld,
                                              Vector3 center, float radius, float height,
                                              CapsuleDirection direction) noexcept;

/// A triangle list (three indices per triangle) over local-space vertices. Triangles with an index out of range
/// and a trailing partial triangle are skipped. A transform that mirrors (negative determinant) keeps the
/// authored front side.
[[nodiscard]] std::optional<ShapeHit> Triangles(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld,
                                                std::span<const Vector3> vertices,
                                                std::span<const std::uint32_t> indices) noexcept;

}  // namespace ShapeRaycast

}  // namespace Engine
