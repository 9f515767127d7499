/*
 * Checks the matrix type against hand-computed points, against products of simpler matrices and
 * against quaternion rotation. The cases fix the conventions that other code depends on:
 * column-major storage, scale before rotation before translation, and the clip depth range of the
 * projections. Comparisons use a tolerance where rounding occurs and exact equality where values
 * are only moved or set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using MathTest::Near;

namespace {

bool NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - Matrix4x4::identity.m[i]) > tolerance) return false;
    return true;
}

TEST(MathMatrix, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Translation sits in the last column, i.e. the last four floats.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // The arguments are row and column, so element (0, 3) is float 0 + 4 * 3 = 12 of the array.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.GetRow(0), (Vector4{1, 0, 0, 1}));
    // A default matrix is all zeros and not the identity, so it must be assigned before it is used
    // to transform.
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::zero);
}

TEST(MathMatrix, TrsAppliesScaleThenRotationThenTranslation) {
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned by the 90 degree yaw to (0, 0, -2) and
    // moved to (10, 0, -2). MultiplyVector leaves out the move. Another order would give a
    // different point.
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, r, {2, 1, 1});
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {10, 0, -2}));
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 0, 0}), {10, 0, -2}));
    EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    const Matrix4x4 composed = Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(r) * Matrix4x4::Scale({2, 1, 1});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-6f) << i;
    EXPECT_TRUE(MathTest::SameRotation(m.Rotation(), r));
    EXPECT_TRUE(Near(m.LossyScale(), {2, 1, 1}));
}

TEST(MathMatrix, RotateAgreesWithQuaternionProduct) {
    // The default quaternion is all zeros; both ways of rotating have to treat it as no rotation.
    for (const Quaternion q : {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 200, 5), Quaternion{}}) {
        const Vector3 v{0.3f, -1.2f, 2.0f};
        EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v)) << q;
    }
}

TEST(MathMatrix, InverseAndTranspose) {
    // The perspective matrix has a last row other than 0, 0, 0, 1, so an inverse made only for
    // moves, turns and scales would fail here.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 60, 90), {1, 2, 0.5f}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
    };
    for (const Matrix4x4& m : cases) {
        EXPECT_TRUE(NearIdentity(Matrix4x4::Inverse(m) * m, 1e-4f));
        EXPECT_EQ(Matrix4x4::Transpose(Matrix4x4::Transpose(m)), m);
        // The tolerance grows with the determinant, because the determinants of these matrices
        // differ widely in size.
        EXPECT_NEAR(Matrix4x4::Transpose(m).Determinant(), m.Determinant(), 1e-4f * std::fabs(m.Determinant()));
    }
    // A zero scale on y makes the determinant 0. The result is the zero matrix, which a caller can
    // test for, and not a matrix of infinities.
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::Transpose(Matrix4x4::Translate({1, 2, 3}))(3, 0), 1.0f);
}

TEST(MathMatrix, ProjectionsMapNearAndFarToClipDepth) {
    // The view looks along negative z: depth -1 on the near plane maps to -1 and -100 on the far
    // plane maps to 1. MultiplyPoint includes the division by w, without which the far point would
    // not come out as 1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
    // 90 degrees vertical: the top of the frustum at distance d is y = d; aspect 2 widens x.
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10.5f);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, -3, -0.5f}), {1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -10.5f}), {0, 0, 1}));
}

// The matrix carries local points into the world: one unit along local z from (0, 5, 0) is (0, 5,
// 1). Its positive z faces the target, unlike the projections above, which look along negative z.
TEST(MathMatrix, LookAtPlacesZTowardTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({0, 5, 0}, {0, 5, 10}, Vector3::up);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 1}), {0, 5, 1}));
    const Matrix4x4 side = Matrix4x4::LookAt({1, 0, 0}, {5, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up), Vector3::up));
    // If both positions are equal there is no direction to look in, and the result is the
    // identity.
    EXPECT_TRUE(NearIdentity(Matrix4x4::LookAt({0, 0, 0}, {0, 0, 0}, Vector3::up)));
}

}  // namespace
