#pragma once
// Camera matrices and conversions between world, screen and rays, without a Camera component.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Screen space is in pixels with the origin at the bottom left and y up; `viewport` is the camera's pixel
/// rectangle in that space. The screen z of a point is its distance in front of the camera (along its forward
/// axis, in world units). Every function is pure.
class CameraMath {
public:
    /// World to view space for a camera at position looking along rotation's forward (+z): the inverse of the
    /// camera's placement with z flipped, which is what Matrix4x4::Perspective and Ortho expect.
    [[nodiscard]] static Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) noexcept;
    /// Vertical field of view in degrees.
    [[nodiscard]] static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept;
    /// orthographicSize is half the view's height in world units.
    [[nodiscard]] static Matrix4x4 Orthographic(float orthographicSize, float aspect, float zNear,
                                                float zFar) noexcept;

    /// (x, y) in pixels and z the distance in front of the camera (negative behind it).
    [[nodiscard]] static Vector3 WorldToScreen(Vector3 world, const Matrix4x4& view, const Matrix4x4& projection,
                                               const Rect& viewport) noexcept;
    /// The inverse of WorldToScreen: the world point seen at pixel (x, y), screen.z in front of the camera.
    [[nodiscard]] static Vector3 ScreenToWorld(Vector3 screen, const Matrix4x4& view, const Matrix4x4& projection,
                                               const Rect& viewport) noexcept;
    /// The ray through pixel (x, y): from the near plane away from the camera, direction normalised.
    [[nodiscard]] static Ray ScreenRay(Vector3 screen, const Matrix4x4& view, const Matrix4x4& projection,
                                       const Rect& viewport) noexcept;
};

}  // namespace Engine
