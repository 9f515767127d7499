/*
 * Builds, combines, inverts and applies 4x4 float matrices for placing objects and projecting
 * them. TRS starts from Rotate, which asks the quaternion for its turned axes, and LookAt feeds
 * TRS a look rotation; Rotation and LossyScale read those parts back out of the columns. Inverse
 * and Determinant share one cofactor routine. Results are built in a fresh local and returned by
 * value, so only SetColumn and SetRow change an existing matrix. Indices are not checked and must
 * lie in 0 to 3.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

Vector4 Matrix4x4::GetColumn(int column) const noexcept {
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
}

// Elements of one row lie four floats apart, so row 1 is m[1], m[5], m[9], m[13]. The translation
// of a transform is column 3, not row 3.
Vector4 Matrix4x4::GetRow(int row) const noexcept { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

void Matrix4x4::SetColumn(int column, Vector4 v) noexcept {
    m[column * 4] = v.x;
    m[column * 4 + 1] = v.y;
    m[column * 4 + 2] = v.z;
    m[column * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) noexcept {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const noexcept {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // For an affine matrix w is 1 and the divide changes nothing. Under Perspective w is -z, so a
    // point at view z = 0 divides by zero and comes out non-finite.
    const float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

// Takes the bottom row to be 0, 0, 0, 1 without reading it, so a projection matrix gives wrong
// points here and needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const noexcept {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Equivalent to a product with w = 0, which cancels column 3. Scale still applies, so a unit
// direction may not come back with unit length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const noexcept {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// Cofactors of the 4x4 matrix laid out so that inverse = cofactors / determinant (the adjugate, already
// transposed into the result's column-major order).
void Adjugate(const float* a, float* r) noexcept {
    // r must not overlap a: r[4] is written here before later lines read a[4]. The entries r[0],
    // r[4], r[8] and r[12] are the cofactors of a[0] to a[3], which is why the determinant pairs
    // them in that order.
    r[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    r[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    r[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    r[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    r[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    r[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    r[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    r[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    r[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    r[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    r[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    r[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    r[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    r[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    r[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    r[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4x4::Determinant() const noexcept {
    float adj[16];
    Adjugate(m, adj);
    // Cofactor expansion down the first column. The result is negative when the matrix mirrors, as
    // with a TRS that has one negative scale factor.
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

// LookRotation normalises its axes, which removes the scale. Column 0 is not read; x is rebuilt
// from the other two, so a negative x scale leaves no trace in the result.
Quaternion Matrix4x4::Rotation() const noexcept {
    const Vector3 forward{m[8], m[9], m[10]};
    const Vector3 up{m[4], m[5], m[6]};
    return Quaternion::LookRotation(forward, up);
}

// Lengths carry no sign, so a TRS scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::LossyScale() const noexcept {
    return {Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
            Vector3{m[8], m[9], m[10]}.Magnitude()};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) noexcept {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns of R equals the product R * S without a full matrix multiply.
        // Scaling rows instead would give S * R and stretch along the world axes.
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) noexcept {
    Matrix4x4 r = identity;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) noexcept {
    // Columns are the rotated axes, so this agrees with q * v (including the zero quaternion acting as identity).
    Matrix4x4 r = identity;
    const Vector3 cx = q * Vector3::right;
    const Vector3 cy = q * Vector3::up;
    const Vector3 cz = q * Vector3::forward;
    // The zero w keeps the bottom row at 0, 0, 0, 1, with the final 1 coming from identity.
    r.SetColumn(0, {cx.x, cx.y, cx.z, 0.0f});
    r.SetColumn(1, {cy.x, cy.y, cy.z, 0.0f});
    r.SetColumn(2, {cz.x, cz.y, cz.z, 0.0f});
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) noexcept {
    Matrix4x4 r = identity;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) noexcept {
    Matrix4x4 r;
    Adjugate(a.m, r.m);
    // Same expansion as Determinant, reusing the cofactors already in r instead of computing them
    // twice.
    const float det = a.m[0] * r.m[0] + a.m[1] * r.m[4] + a.m[2] * r.m[8] + a.m[3] * r.m[12];
    // The zero test is exact, with no tolerance, so a uniform scale of 0.001 with a determinant
    // near 1e-9 is still inverted. The second test catches NaN and overflow.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inv = 1.0f / det;
    for (float& v : r.m) v *= inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) noexcept {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r(row, column) = a(column, row);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept {
    // Cotangent of half the vertical angle: 90 degrees gives f = 1, so the view is as tall as
    // twice the distance.
    const float f = 1.0f / std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps view z = -zNear to depth -1 and z = -zFar to 1 after the divide. With zNear 1 and zFar
    // 3 the two entries are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3. zNear and zFar
    // must differ.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w for the perspective divide. r starts as all zero rather than identity because
    // a 1 at (3, 3) would add to that w.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) noexcept {
    Matrix4x4 r = identity;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0. With left 0 and right
    // 10 the entries are 0.2 and -1, so x = 0 lands on -1 and x = 10 on 1. Opposite bounds must
    // differ.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) noexcept {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            // Row of a times column of b. Since r is separate from both operands, m = m * n works.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) noexcept {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Exact comparison: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace Engine
