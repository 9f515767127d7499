/*
 * Intersects a ray with a box, sphere, capsule or triangle list placed by a matrix. Each test
 * normalises the direction first, so the ray parameter is a distance in world units and hits on
 * different shapes can be compared. The box is solved in local space and the others in world
 * space. The three solid shapes first reject a ray that starts inside or on the surface; triangles
 * have no inside and rely on facing instead.
 */
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::ShapeRaycast {

namespace {

// Below this a divisor counts as zero. The box and triangle tests use it as is, the capsule
// relative to its squared axis length.
constexpr float kParallel = 1e-12f;

bool InRange(float t, float maxDistance) noexcept { return t >= 0.0f && t <= maxDistance; }

float MaxAbs(float a, float b) noexcept { return std::max(std::fabs(a), std::fabs(b)); }

Vector3 Axis(CapsuleDirection d) noexcept {
    switch (d) {
        case CapsuleDirection::X: return Vector3::right;
        case CapsuleDirection::Z: return Vector3::forward;
        case CapsuleDirection::Y: break;
    }
    return Vector3::up;
}

// Entry distance of a ray (unit direction) into a sphere whose interior does not hold the origin.
std::optional<float> EnterSphere(Vector3 origin, Vector3 dir, Vector3 center, float radius) noexcept {
    const Vector3 oc = origin - center;
    // Putting the ray into the sphere equation gives t*t + 2*b*t + c = 0. From 5 units away
    // straight at a radius of 1: b = -5, c = 24, disc = 1 and t = 5 - 1 = 4.
    const float b = Vector3::Dot(oc, dir);
    const float c = Vector3::Dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    // With the origin outside, a negative root means the sphere lies behind the ray.
    if (t < 0.0f) return std::nullopt;
    return t;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) noexcept {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // A segment of no length is just the point a; this also keeps the division below from dividing
    // by zero.
    if (len2 <= 0.0f) return a;
    // The clamp holds the result between the ends: beside a segment from 0 to 10, a point at 12
    // gives 1.2, cut to 1.
    const float s = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

}  // namespace

std::optional<ShapeHit> Box(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld, Vector3 center,
                            Vector3 size) noexcept {
    const Vector3 dir = ray.direction.Normalized();
    // Without a direction there is no ray to follow.
    if (dir == Vector3::zero) return std::nullopt;
    const Matrix4x4 toLocal = Matrix4x4::Inverse(localToWorld);
    // The map is affine, so the local parameter along the local ray equals the world distance.
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    // Must not be normalised again. Under a scale of 2 a unit direction becomes 0.5 long, so t = 4
    // covers 2 local units, which are 4 in the world.
    const Vector3 d = toLocal.MultiplyVector(dir);
    // The absolute value keeps lo at or below hi when a size is negative.
    const Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const Vector3 lo = center - half;
    const Vector3 hi = center + half;

    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && o[i] >= lo[i] && o[i] <= hi[i];
    if (inside) return std::nullopt;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it either misses outright or
        // this axis sets no limit.
        if (std::fabs(d[i]) < kParallel) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        float sign = -1.0f;  // entering through the low face
        // A ray running toward negative meets the high face first. From 5 with d = -1 and faces at
        // -1 and 1, t0 = 6 and t1 = 4 are swapped, and the normal points to the positive side.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The ray is inside the box only once it has entered every slab, so the latest entry
        // counts, and the earliest exit below.
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
    }
    // An entry later than the exit means the ray left one slab before reaching another.
    if (enterAxis < 0 || tEnter > tExit || !InRange(tEnter, maxDistance)) return std::nullopt;

    Vector3 localNormal;
    localNormal[enterAxis] = enterSign;
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    const Vector3 normal = Matrix4x4::Transpose(toLocal).MultiplyVector(localNormal).Normalized();
    return ShapeHit{tEnter, ray.origin + dir * tEnter, normal};
}

std::optional<ShapeHit> Sphere(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld, Vector3 center,
                               float radius) noexcept {
    const Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3::zero) return std::nullopt;
    const Vector3 scale = localToWorld.LossyScale();
    // The shape stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
    // scale (1, 3, 2) gives 1.5.
    const float r = std::fabs(radius) * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z));
    const Vector3 c = localToWorld.MultiplyPoint3x4(center);
    const Vector3 oc = ray.origin - c;
    // EnterSphere relies on the origin being outside, which this ensures.
    if (Vector3::Dot(oc, oc) <= r * r) return std::nullopt;
    const auto t = EnterSphere(ray.origin, dir, c, r);
    if (!t || !InRange(*t, maxDistance)) return std::nullopt;
    const Vector3 p = ray.origin + dir * *t;
    return ShapeHit{*t, p, (p - c).Normalized()};
}

std::optional<ShapeHit> Capsule(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld, Vector3 center,
                                float radius, float height, CapsuleDirection direction) noexcept {
    const Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3::zero) return std::nullopt;
    const int axis = static_cast<int>(direction);
    const Vector3 scale = localToWorld.LossyScale();
    // The radius follows the larger scale of the two axes across the capsule; for y (1) the
    // indices are 2 and 0.
    const float r = std::fabs(radius) * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const Vector3 worldAxis = localToWorld.MultiplyVector(Axis(direction));
    const float axisLength = worldAxis.Magnitude();
    // Half the distance between the cap centres, as height includes the caps. At unit scale,
    // height 2 and radius 0.5 give 0.5; height 1 gives 0, which leaves a sphere.
    const float halfSegment = std::max(0.0f, std::fabs(height) * axisLength * 0.5f - r);
    const Vector3 c = localToWorld.MultiplyPoint3x4(center);
    // An axis scaled to nothing would divide by zero; a zero u puts both ends at the centre.
    const Vector3 u = axisLength > 0.0f ? worldAxis / axisLength : Vector3::zero;
    const Vector3 p0 = c - u * halfSegment;
    const Vector3 p1 = c + u * halfSegment;

    const Vector3 nearest = ClosestOnSegment(ray.origin, p0, p1);
    if ((ray.origin - nearest).SqrMagnitude() <= r * r) return std::nullopt;

    // The capsule is the union of a finite cylinder and two end spheres; from outside, the first entry into any
    // of the three is the entry into the capsule.
    float best = std::numeric_limits<float>::infinity();
    if (const auto t = EnterSphere(ray.origin, dir, p0, r)) best = std::min(best, *t);
    if (const auto t = EnterSphere(ray.origin, dir, p1, r)) best = std::min(best, *t);
    if (halfSegment > 0.0f) {
        const Vector3 ba = p1 - p0;
        const Vector3 oa = ray.origin - p0;
        const float baba = Vector3::Dot(ba, ba);
        const float bard = Vector3::Dot(ba, dir);
        const float baoa = Vector3::Dot(ba, oa);
        // Solves a*t*t + 2*b*t + k = 0 for the infinite cylinder around the axis. All terms are
        // multiplied by baba, so the axis needs no normalising.
        const float a = baba - bard * bard;
        const float b = baba * Vector3::Dot(dir, oa) - baoa * bard;
        const float k = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = b * b - a * k;
        // As a nears zero the ray runs along the axis, where it can only enter through a cap.
        if (a > kParallel * baba && h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / a;
            // Position along the axis scaled by its length: 0 is p0 and baba is p1. Beyond them
            // the hit is on the infinite cylinder, not the capsule.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y >= 0.0f && y <= baba) best = std::min(best, t);
        }
    }
    if (!InRange(best, maxDistance)) return std::nullopt;
    const Vector3 p = ray.origin + dir * best;
    // Pointing away from the nearest axis point gives a sideways normal on the cylinder and a
    // radial one on the caps.
    return ShapeHit{best, p, (p - ClosestOnSegment(p, p0, p1)).Normalized()};
}

std::optional<ShapeHit> Triangles(const Ray& ray, float maxDistance, const Matrix4x4& localToWorld,
                                  std::span<const Vector3> vertices,
                                  std::span<const std::uint32_t> indices) noexcept {
    const Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3::zero) return std::nullopt;
    // A mirroring matrix reverses the winding, so two corners are swapped below to keep the front
    // side in front.
    const bool mirrored = localToWorld.Determinant() < 0.0f;
    std::optional<ShapeHit> best;
    // One or two leftover indices at the end do not form a triangle and are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        // An index past the vertices drops only its own triangle.
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
        const Vector3 a = localToWorld.MultiplyPoint3x4(vertices[ia]);
        Vector3 b = localToWorld.MultiplyPoint3x4(vertices[ib]);
        Vector3 c = localToWorld.MultiplyPoint3x4(vertices[ic]);
        if (mirrored) std::swap(b, c);
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        const Vector3 p = Vector3::Cross(dir, e2);
        // det = -dot(dir, e1 x e2): positive only when the ray meets the front side.
        const float det = Vector3::Dot(e1, p);
        // Written as a negation so that a NaN is skipped along with back faces and edge-on
        // triangles.
        if (!(det > kParallel)) continue;
        const Vector3 s = ray.origin - a;
        // bu and bv are the weights of corners b and c, and a has the rest. The hit is inside
        // while none is negative, hence the test on bu + bv.
        const float bu = Vector3::Dot(s, p) / det;
        if (bu < 0.0f || bu > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float bv = Vector3::Dot(dir, q) / det;
        if (bv < 0.0f || bu + bv > 1.0f) continue;
        const float t = Vector3::Dot(e2, q) / det;
        // Triangles may come in any order; on a tie the earlier one is kept.
        if (!InRange(t, maxDistance) || (best && t >= best->distance)) continue;
        // This is the flat normal of the face, not one blended from its corners.
        best = ShapeHit{t, ray.origin + dir * t, Vector3::Cross(e1, e2).Normalized()};
    }
    return best;
}

}  // namespace Engine::ShapeRaycast
