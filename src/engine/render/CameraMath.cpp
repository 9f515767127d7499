/*
 * Builds view and projection matrices and converts points between world and screen pixels. World
 * points pass through view space, clip space and the viewport; the way back unprojects a pixel
 * onto the near and far planes and works along the line between them. Both ways need the same
 * view, projection and viewport to agree.
 */
#include "engine/render/CameraMath.h"

#include "engine/math/Vector4.h"

namespace Engine {
namespace {

// Normalised device x, y of a screen point.
Vector2 ToNdc(Vector3 screen, const Rect& viewport) noexcept {
    // Maps the viewport to -1..1, so its size must not be zero: x = 600 in an 800 wide viewport at
    // 0 gives 0.5.
    return {(screen.x - viewport.x) / viewport.width * 2.0f - 1.0f,
            (screen.y - viewport.y) / viewport.height * 2.0f - 1.0f};
}

// The view-space points at the near (ndc z -1) and far (ndc z 1) planes under a screen point.
void NearFar(Vector3 screen, const Matrix4x4& projection, const Rect& viewport, Vector3& nearPoint,
             Vector3& farPoint) noexcept {
    const Vector2 ndc = ToNdc(screen, viewport);
    const Matrix4x4 inverse = Matrix4x4::Inverse(projection);
    nearPoint = inverse.MultiplyPoint({ndc.x, ndc.y, -1.0f});
    farPoint = inverse.MultiplyPoint({ndc.x, ndc.y, 1.0f});
}

}  // namespace

Matrix4x4 CameraMath::ViewMatrix(Vector3 position, Quaternion rotation) noexcept {
    // The flip puts what lies ahead at negative z: for an unrotated camera at the origin, (0, 0,
    // 5) becomes (0, 0, -5). The object's scale plays no part.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::Inverse(Matrix4x4::TRS(position, rotation, Vector3::one));
}

Matrix4x4 CameraMath::Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept {
    return Matrix4x4::Perspective(fieldOfView, aspect, zNear, zFar);
}

Matrix4x4 CameraMath::Orthographic(float size, float aspect, float zNear, float zFar) noexcept {
    return Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, zNear, zFar);
}

Vector3 CameraMath::WorldToScreen(Vector3 world, const Matrix4x4& view, const Matrix4x4& projection,
                                  const Rect& viewport) noexcept {
    const Vector3 eye = view.MultiplyPoint3x4(world);
    const Vector4 clip = projection * Vector4{eye.x, eye.y, eye.z, 1.0f};
    // With a perspective projection w is 0 for points level with the camera; 1 avoids the division
    // by zero, though x and y mean little there.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return {viewport.x + (clip.x / w + 1.0f) * 0.5f * viewport.width,
            viewport.y + (clip.y / w + 1.0f) * 0.5f * viewport.height, -eye.z};
}

Vector3 CameraMath::ScreenToWorld(Vector3 screen, const Matrix4x4& view, const Matrix4x4& projection,
                                  const Rect& viewport) noexcept {
    Vector3 nearPoint;
    Vector3 farPoint;
    NearFar(screen, projection, viewport, nearPoint, farPoint);
    // View space looks down -z: the point at distance d lies where the near-far line reaches z = -d.
    const float dz = farPoint.z - nearPoint.z;
    // With near 1, far 101 and screen.z 11, t = (-11 + 1) / -100 = 0.1, which lands on z = -11.
    // Distances outside the planes extrapolate.
    const float t = dz != 0.0f ? (-screen.z - nearPoint.z) / dz : 0.0f;
    const Vector3 eye = nearPoint + (farPoint - nearPoint) * t;
    return Matrix4x4::Inverse(view).MultiplyPoint3x4(eye);
}

Ray CameraMath::ScreenRay(Vector3 screen, const Matrix4x4& view, const Matrix4x4& projection,
                          const Rect& viewport) noexcept {
    Vector3 nearPoint;
    Vector3 farPoint;
    NearFar(screen, projection, viewport, nearPoint, farPoint);
    const Matrix4x4 toWorld = Matrix4x4::Inverse(view);
    const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
    return Ray::Create(origin, toWorld.MultiplyPoint3x4(farPoint) - origin);
}

}  // namespace Engine
