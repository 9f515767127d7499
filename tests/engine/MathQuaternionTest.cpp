/*
 * Pins down the rotation conventions through vectors with known images and then tests normalising,
 * conversion to angles and interpolation. Many rows cover inputs without a clear answer, such as
 * zero or NaN directions, opposite vectors and looking straight along up, each of which has one
 * fixed result. Different numbers can describe the same rotation, so several tests compare
 * rotations or rotated axes and not the components or angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/MathTestSupport.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;
using MathTest::SameRotation;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One rotation, a vector and its expected image; the name identifies the row when the comparison
// fails.
struct RotateCase {
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

// The order cases tell z-first-then-x-then-y apart from every other order.
const RotateCase kRotateCases[] = {
    {"pitch up tilts up backward", Quaternion::Euler(-30, 0, 0), Vector3::up, {0, 0.8660254f, -0.5f}},
    {"yaw turns forward right", Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
    {"roll turns right up", Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
    {"x before y", Quaternion::Euler(90, 90, 0), Vector3::forward, Vector3::down},
    {"z before y", Quaternion::Euler(0, 90, 90), Vector3::right, Vector3::up},
    {"z before x", Quaternion::Euler(90, 0, 90), Vector3::right, Vector3::forward},
    {"angle axis", Quaternion::AngleAxis(90, {0, 2, 0}), Vector3::forward, Vector3::right},
    {"angle axis zero axis", Quaternion::AngleAxis(90, Vector3::zero), Vector3::forward, Vector3::forward},
    {"look with tilted up", Quaternion::LookRotation({0, 0, 1}, {0.7071f, 0.7071f, 0}), Vector3::right,
     {0.7071068f, -0.7071068f, 0}},
    {"look right", Quaternion::LookRotation(Vector3::right), Vector3::forward, Vector3::right},
    {"look right keeps up", Quaternion::LookRotation(Vector3::right), Vector3::up, Vector3::up},
    {"look along up falls back to from-to", Quaternion::LookRotation(Vector3::up, Vector3::up), Vector3::forward,
     Vector3::up},
    {"look along down falls back to from-to", Quaternion::LookRotation(Vector3::down, Vector3::up),
     Vector3::forward, Vector3::down},
    {"look zero is identity", Quaternion::LookRotation(Vector3::zero), Vector3::right, Vector3::right},
    {"look NaN is identity", Quaternion::LookRotation({kNaN, 0, 1}), Vector3::right, Vector3::right},
    {"from-to quarter", Quaternion::FromToRotation(Vector3::right, {0, 3, 0}), Vector3::right, Vector3::up},
    {"from-to opposite", Quaternion::FromToRotation(Vector3::forward, Vector3::back), Vector3::forward,
     Vector3::back},
    {"from-to opposite x", Quaternion::FromToRotation(Vector3::right, Vector3::left), Vector3::right,
     Vector3::left},
    {"from-to zero is identity", Quaternion::FromToRotation(Vector3::zero, Vector3::up), Vector3::right,
     Vector3::right},
    {"from-to NaN is identity", Quaternion::FromToRotation(Vector3::up, {kNaN, kNaN, kNaN}), Vector3::right,
     Vector3::right},
    {"zero quaternion acts as identity", Quaternion{}, {1, 2, 3}, {1, 2, 3}},
    {"product applies right first", Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0), Vector3::forward,
     Vector3::down},
};

// The row "x before y" shows how order is detected: forward pitched by 90 degrees points down, and
// the yaw leaves down alone. With the yaw first, forward would become right, and the pitch would
// leave that in place.
TEST(MathQuaternion, RotatesVectorsByTheDocumentedConventions) {
    for (const auto& c : kRotateCases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.name;
}

// A default quaternion is not the identity when compared, although it rotates like it. Normalising
// cannot divide by a length of zero or NaN, so both cases return the identity.
TEST(MathQuaternion, DefaultIsAllZeroAndNormalizesToIdentity) {
    EXPECT_EQ(Quaternion{}, (Quaternion{0, 0, 0, 0}));
    EXPECT_EQ(Quaternion::Normalize(Quaternion{}), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize({kNaN, 0, 0, 1}), Quaternion::identity);
}

// The cross product of opposite vectors is zero and gives no axis, so another perpendicular has to
// be chosen. The diagonal {1, 1, 1} lies on no main axis and is not of unit length, which tests
// that choice beyond the simple directions.
TEST(MathQuaternion, FromToOppositeIsAHalfTurnAboutAPerpendicular) {
    for (const Vector3 from : {Vector3::forward, Vector3::right, Vector3::up, Vector3{1, 1, 1}}) {
        const Quaternion q = Quaternion::FromToRotation(from, -from);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 180.0f, 1e-3f) << from;
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
        EXPECT_TRUE(Near(q * from, -from)) << from;
    }
}

// The angles used lie from 0 up to 360, and x stays out of the range from 90 to 270. Outside these
// limits the same rotation has another set of angles: x = 100 alone equals (80, 180, 180).
TEST(MathQuaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},  {350, 100, 200}, {45, 270, 0},
                             {80, 10, 300}, {280, 359, 1}, {0, 180, 0},    {30, 0, 180}};
    for (const Vector3 e : cases) EXPECT_TRUE(Near(Quaternion::Euler(e).EulerAngles(), e, 2e-3f)) << e;
}

// At x = 90 or 270 the y and z turns share one axis, so only their combination is defined. The
// result puts it all into y and sets z to exactly 0: for (90, 30, 40) that is a y of 30 - 40 = -10
// degrees, or 350. Hence rotations are compared and not angles.
TEST(MathQuaternion, EulerAnglesAtAndNearGimbalLockGiveTheSameRotation) {
    for (const Vector3 e : {Vector3{90, 30, 40}, Vector3{270, 10, 0}, Vector3{-90, 0, 70}}) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        EXPECT_EQ(back.z, 0.0f) << e;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-6f)) << e << " -> " << back;
    }
    // Near the lock the angles may move a lot, but the rotation they give back must not.
    for (const Vector3 e : {Vector3{89.9f, 20, 30}, Vector3{89.99f, 200, 30}, Vector3{270.05f, 10, 80}}) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Rotating all three axes checks the whole rotation, as two different rotations can agree
        // on a single axis.
        for (const Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward})
            EXPECT_TRUE(Near(back * axis, q * axis, 2e-4f)) << e << " -> " << q.EulerAngles();
    }
}

TEST(MathQuaternion, EulerAnglesStayBelow360) {
    // Floats near 360 are about 0.00003 apart, so -0.00001 + 360 rounds to exactly 360. Adding 360
    // to negative angles is therefore not enough to keep the result below the limit.
    const Vector3 e = Quaternion::Euler(-1e-5f, -1e-5f, -1e-5f).EulerAngles();
    for (const float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

// From 10 to 350 degrees the short way passes 0, while the long way would give 180 at the middle.
// negB is the same rotation as b with all signs turned, and it must not send the result the long
// way. Factors of 2 and -1 act like 1 and 0.
TEST(MathQuaternion, SlerpClampsTakesTheShortWayAndNormalizes) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::identity));
    // This input has length 2; the result must still have length 1.
    const Quaternion unnormalised{0, 0, 0, 2};
    const Quaternion mid = Quaternion::Slerp(unnormalised, Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
}

TEST(MathQuaternion, InverseAngleAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The full angle is 90 degrees, so a limit of 30 stops after a third of the way.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-3f);
    // A limit larger than the remaining angle returns the target itself, bit for bit, so repeated
    // steps arrive and do not overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, q, 500.0f), q);
}

}  // namespace
