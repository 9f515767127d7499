#pragma once
// 4x4 transform and projection matrices, column-major.

#include "engine/math/Fwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

/// Plain aggregate of 16 floats in column-major order: m[column * 4 + row], the layout OpenGL uploads as is.
/// Matrix4x4{} is all zero. Matrices act on column vectors: (A * B) * v applies B first.
struct Matrix4x4 {
    float m[16] = {};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    [[nodiscard]] constexpr float& operator()(int row, int column) noexcept { return m[column * 4 + row]; }
    [[nodiscard]] constexpr float operator()(int row, int column) const noexcept { return m[column * 4 + row]; }

    [[nodiscard]] Vector4 GetColumn(int column) const noexcept;
    [[nodiscard]] Vector4 GetRow(int row) const noexcept;
    void SetColumn(int column, Vector4 v) noexcept;
    void SetRow(int row, Vector4 v) noexcept;

    /// Full product with the perspective divide (w of the result); use for projections.
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const noexcept;
    /// Affine product (rotation, scale, translation); faster, for transform matrices.
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const noexcept;
    /// The upper 3x3 part only: directions ignore translation.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const noexcept;

    [[nodiscard]] float Determinant() const noexcept;
    /// The rotation of a TRS matrix (scale removed); identity when the matrix has no rotation part.
    [[nodiscard]] Quaternion Rotation() const noexcept;
    /// The lengths of the first three columns.
    [[nodiscard]] Vector3 LossyScale() const noexcept;

    /// Scales, then rotates, then translates a point: T * R * S.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept;
    [[nodiscard]] static Matrix4x4 Translate(Vector3 offset) noexcept;
    [[nodiscard]] static Matrix4x4 Rotate(Quaternion rotation) noexcept;
    [[nodiscard]] static Matrix4x4 Scale(Vector3 scale) noexcept;
    /// The general inverse; the zero matrix when m is singular.
    [[nodiscard]] static Matrix4x4 Inverse(const Matrix4x4& m) noexcept;
    [[nodiscard]] static Matrix4x4 Transpose(const Matrix4x4& m) noexcept;
    /// OpenGL-style projection of a right-handed view space looking down -z into clip space (depth -1..1).
    /// fieldOfView is vertical, in degrees. Cameras flip z of their left-handed world-to-camera matrix.
    [[nodiscard]] static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept;
    /// OpenGL-style orthographic projection, same conventions as Perspective.
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                         float zFar) noexcept;
    /// The object-to-world matrix of something at from whose z axis points at to and whose y axis lies toward
    /// up (a placement, not a view matrix). from == to gives a pure translation.
    [[nodiscard]] static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) noexcept;
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

[[nodiscard]] Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
[[nodiscard]] Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept;
[[nodiscard]] bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept;
[[nodiscard]] inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) noexcept { return !(a == b); }

}  // namespace Engine
