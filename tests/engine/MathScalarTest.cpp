/*
 * Checks the scalar maths functions mostly through tables, where a row holds inputs or a computed
 * result beside the expected value, and a label or the input goes into the failure message. Plain
 * EXPECT_EQ is used where the answer must be exact, and EXPECT_FLOAT_EQ, which accepts a few units
 * in the last place, where rounding is allowed. SmoothDamp is stepped in a loop instead, because
 * it carries a velocity from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace Math = Engine::Math;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Smallest positive float. Small multiples of it are exact, which lets a table row sit right on a
// threshold.
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();

TEST(MathScalar, EpsilonIsTheSmallestDenormal) { EXPECT_EQ(Math::Epsilon, kDenorm); }

TEST(MathScalar, Approximately) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The limit is strict: near zero a gap of 7 denormals passes and one of 8 does not. At 1e6 the
    // relative part is about 1, so a gap of 0.5 passes, though the same gap would fail near 1.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, 1.0f + 5e-7f, true},     // within 1e-6 relative
        {1.0f, 1.0f + 2e-6f, false},
        {1e6f, 1e6f + 0.5f, true},      // relative part scales with magnitude
        {0.0f, 7 * kDenorm, true},      // absolute floor of 8 denormals
        {0.0f, 8 * kDenorm, false},
        {0.0f, 1e-30f, false},
        {kNaN, kNaN, false},
        {-1.0f, 1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Math::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathScalar, ScalarHelpers) {
    struct Case {
        const char* name;
        float actual, expected;
    };
    // Repeat wraps upwards, so -0.5 with length 3 gives 2.5, where fmod would keep the sign.
    // PingPong folds a period of twice the length: -1 is the same as 5 in a period of 6, and 3 -
    // |5 - 3| is 1. LerpAngle adds half of the 20 degree short turn to 350 and does not wrap the
    // sum, hence 360 and not 0. InverseLerp with equal ends must return 0 instead of dividing by
    // zero.
    const Case cases[] = {
        {"Clamp below", Math::Clamp(-2.0f, -1.0f, 1.0f), -1.0f},
        {"Clamp above", Math::Clamp(3.0f, -1.0f, 1.0f), 1.0f},
        {"Clamp01", Math::Clamp01(1.5f), 1.0f},
        {"Lerp clamps", Math::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"LerpUnclamped", Math::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"InverseLerp", Math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"InverseLerp clamps", Math::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f},
        {"InverseLerp equal ends", Math::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f},
        {"InverseLerp reversed", Math::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f},
        {"Repeat", Math::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat negative", Math::Repeat(-0.5f, 3.0f), 2.5f},
        {"PingPong rising", Math::PingPong(1.0f, 3.0f), 1.0f},
        {"PingPong falling", Math::PingPong(4.0f, 3.0f), 2.0f},
        {"PingPong negative", Math::PingPong(-1.0f, 3.0f), 1.0f},
        {"MoveTowards step", Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards lands", Math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"MoveTowards down", Math::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"DeltaAngle wraps", Math::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle negative", Math::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"LerpAngle short way", Math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"MoveTowardsAngle", Math::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"Sign of zero", Math::Sign(0.0f), 1.0f},
        {"Sign negative", Math::Sign(-0.1f), -1.0f},
        {"SmoothStep mid", Math::SmoothStep(0.0f, 2.0f, 0.5f), 1.0f},
        {"Round tie to even", Math::Round(2.5f), 2.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
}

TEST(MathScalar, IntRoundingTiesToEvenAndSaturates) {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Casting NaN or a float beyond the int range is undefined in C++, so the last two rows fix
    // the answers: 1e20 gives the largest int and NaN the smallest.
    const Case cases[] = {
        {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},   {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3},  {-2.6f, -3, -3, -2},
        {1e20f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {kNaN, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Math::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Math::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Math::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathScalar, SmoothDampNeverOvershootsAndKeepsVelocityWithoutTime) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is updated through the reference, so the same variable must be passed at
        // each step. The loop covers 200 * 0.05 = 10 seconds, over thirty smoothing times, which
        // is ample to settle.
        value = Math::SmoothDamp(value, 1.0f, velocity, 0.3f, Math::Infinity, 0.05f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    velocity = 2.5f;
    // A zero step must leave value and velocity alone. A velocity worked out as change divided by
    // time would be 0 / 0 here.
    EXPECT_EQ(Math::SmoothDamp(0.25f, 1.0f, velocity, 0.3f, Math::Infinity, 0.0f), 0.25f);
    EXPECT_EQ(velocity, 2.5f);
}

TEST(MathScalar, PowersOfTwo) {
    EXPECT_TRUE(Math::IsPowerOfTwo(64));
    EXPECT_FALSE(Math::IsPowerOfTwo(0));
    EXPECT_FALSE(Math::IsPowerOfTwo(96));
    // Rounds up, keeps exact powers as they are, and gives 1 for zero.
    EXPECT_EQ(Math::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Math::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Math::NextPowerOfTwo(0), 1);
}

}  // namespace
