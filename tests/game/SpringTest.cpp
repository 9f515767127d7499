/*
 * Checks the spring against numbers worked out by hand, then its stability and its text form. The
 * first test traces two steps from rest, the second runs 200 coarse steps to the target, and the
 * last formats a position.
 */
#include "game/Spring.h"

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace {

using Engine::Vector3;
using Game::Spring;

// Frequency 9, damping 0.5, h = 0.02: kp = 729, kd = 20.25, g = 1 / 1.6966.
TEST(SpringTest, ACardOneUnitFromItsSlotAtRestIsPulledWithTheStiffnessOfTheSpring) {
    Spring spring{Vector3{1, 0, 0}, Vector3::zero};
    const Vector3 force = Spring::GetSpringForce(spring, Vector3::zero, Vector3::zero, 9.0f, 0.5f, 0.02f);
    // g is 1 / (1 + 20.25 * 0.02 + 729 * 0.0004) = 1 / 1.6966, so the force is -729 / 1.6966 =
    // -429.68. One step of 0.02 turns that into a velocity of -8.5936.
    EXPECT_NEAR(force.x, -429.68f, 0.01f);
    EXPECT_FLOAT_EQ(force.y, 0.0f);

    Spring::UpdateSpring(spring, Vector3::zero, Vector3::zero, 9.0f, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(spring.position.x, 1.0f);  // moved by the velocity from before the step
    EXPECT_NEAR(spring.velocity.x, -8.5936f, 1e-3f);

    Spring::UpdateSpring(spring, Vector3::zero, Vector3::zero, 9.0f, 0.5f, 0.02f);
    EXPECT_NEAR(spring.position.x, 1.0f - 8.5936f * 0.02f, 1e-4f);
}

TEST(SpringTest, TheDampedSpringSettlesOnItsTargetWithLargeSteps) {
    Spring spring{Vector3{300, -20, 5}, Vector3::zero};
    const Vector3 target{-40, 10, 0};
    for (int i = 0; i < 200; ++i) Spring::UpdateSpring(spring, target, Vector3::zero, 9.0f, 0.5f, 0.1f);
    EXPECT_NEAR(Vector3::Distance(spring.position, target), 0.0f, 1e-2f);
}

TEST(SpringTest, ToStringShowsThePositionWithTwoDecimals) {
    EXPECT_EQ((Spring{Vector3{1, 2.5f, -3.126f}, Vector3{9, 9, 9}}.ToString()), "(1.00, 2.50, -3.13)");
}

}  // namespace
