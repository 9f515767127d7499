/*
 * Checks the float and integer vector types: construction, arithmetic, normalising, angles,
 * smoothing, rounding and conversions between sizes. Tables of named rows go through Near, which
 * allows for rounding, while results that must be exact, such as zero vectors and untouched
 * velocities, use EXPECT_EQ. The axis test fixes the handedness that the signed angle test relies
 * on for its signs. The SmoothDamp tests pass a velocity that the call may change, so each run
 * needs its own variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Assert.h"
#include "engine/MathTestSupport.h"
#include "engine/math/Math.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;
using Engine::Vector4;
using MathTest::Near;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathVector, DefaultsAreZeroAndAxesAreLeftHanded) {
    EXPECT_EQ(Vector3{}, Vector3::zero);
    EXPECT_EQ(Vector2{}, Vector2::zero);
    EXPECT_EQ(Vector4{}, Vector4::zero);
    // x right, y up, z forward: right × up = forward in a left-handed frame read with this formula.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    // Follows the cycle right, up, forward one place on. Swapping the operands of a cross product
    // negates it.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
}

TEST(MathVector, NormalizeThreshold) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The limit applies to the length, not to single components: {5e-6, 5e-6, 0} is about 7.1e-6
    // long and counts as zero. A NaN component makes the length NaN, so the check must be one that
    // sends NaN to the zero result; dividing by that length would spread NaN to the other
    // components.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-5f, 0, 0}, Vector3::zero},  // exactly at the threshold counts as zero
        {{5e-6f, 5e-6f, 0}, Vector3::zero},
        {Vector3::zero, Vector3::zero},
        {{kNaN, 1, 0}, Vector3::zero},
    };
    for (const auto& c : cases) {
        // The static and the member form have to agree on every row.
        EXPECT_TRUE(Near(Vector3::Normalize(c.input), c.expected)) << c.input;
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected)) << c.input;
    }
    EXPECT_EQ(Vector2::Normalize({1e-5f, 0}), Vector2::zero);
    EXPECT_EQ(Vector4::Normalize({0, 0, 0, 2}), (Vector4{0, 0, 0, 1}));
}

TEST(MathVector, Vector3Functions) {
    struct Case {
        const char* name;
        Vector3 actual;
        Vector3 expected;
    };
    // Project needs no unit vector: the dot product 8 over the squared length 4 gives 2, and 2 *
    // (0, 2, 0) is (0, 4, 0). ProjectOnPlane is what remains, (3, 0, 5). A zero axis gives zero,
    // not a division by zero. Slerp turns the direction and blends the length separately, so
    // halfway from length 1 to length 3 is length 2 at 45 degrees. ClampMagnitude scales length 5
    // down to 1 but leaves length 0.5 alone.
    const Case cases[] = {
        {"Lerp clamps", Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6}},
        {"LerpUnclamped", Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), {-1, -2, -3}},
        {"MoveTowards step", Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.0f), {0, 0, 4}},
        {"MoveTowards lands exactly", Vector3::MoveTowards({0, 0, 9}, {0, 0, 10}, 4.0f), {0, 0, 10}},
        {"Project", Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}},
        {"Project on zero", Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero},
        {"ProjectOnPlane", Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}},
        {"Reflect", Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}},
        {"Scale", Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}},
        {"Min", Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3}},
        {"Max", Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6}},
        {"ClampMagnitude long", Vector3::ClampMagnitude({0, 3, 4}, 1.0f), {0, 0.6f, 0.8f}},
        {"ClampMagnitude short", Vector3::ClampMagnitude({0, 0.3f, 0.4f}, 1.0f), {0, 0.3f, 0.4f}},
        {"Slerp quarter", Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f),
         Vector3{0.7071068f, 0, 0.7071068f} * 2.0f},
        {"Cross", Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(c.actual, c.expected)) << c.name;
}

TEST(MathVector, Vector2And4Functions) {
    struct Case {
        const char* name;
        Vector2 actual;
        Vector2 expected;
    };
    // MoveTowards with 1 unit left and a step of 4 stops on the target. The product of two vectors
    // works component by component and is not a dot product.
    const Case cases[] = {
        {"Lerp clamps", Vector2::Lerp({0, 0}, {2, 4}, 3.0f), {2, 4}},
        {"MoveTowards step", Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), {0, 4}},
        {"MoveTowards lands", Vector2::MoveTowards({0, 9}, {0, 10}, 4.0f), {0, 10}},
        {"Perpendicular turns left", Vector2::Perpendicular({1, 0}), {0, 1}},
        {"Reflect", Vector2::Reflect({1, -1}, Vector2::up), {1, 1}},
        {"ClampMagnitude", Vector2::ClampMagnitude({3, 4}, 1.0f), {0.6f, 0.8f}},
        {"Min", Vector2::Min({1, 5}, {4, 2}), {1, 2}},
        {"Max", Vector2::Max({1, 5}, {4, 2}), {4, 5}},
        {"component product", Vector2{2, 3} * Vector2{4, 5}, {8, 15}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(c.actual, c.expected)) << c.name;
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {2, 2, 2, 2}, 0.5f), (Vector4{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

TEST(MathVector, Angles) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    // Opposite vectors put the cosine at -1, where a rounding error past the end would make acos
    // return NaN.
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    // A zero vector has no direction, so the answer is fixed at 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Forward to right about up is positive: a left-handed turn seen from above.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    // In two dimensions the positive sense is anticlockwise, with x to the right and y up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-4f);
}

TEST(MathVector, SmoothDampApproachesWithoutOvershootForAnyStep) {
    // The steps run from far below the smoothing time of 0.25 to eight times above it. Long steps
    // are where a simple spring integration would overshoot or blow up.
    for (const float dt : {0.001f, 0.016f, 0.1f, 0.5f, 2.0f}) {
        Vector3 velocity{};
        Vector3 position{0, 0, 0};
        // The start is the origin, so this vector is also the direction of travel, which the dot
        // product check in the loop depends on.
        const Vector3 target{1, 2, -2};
        float previous = Vector3::Distance(position, target);
        // Ends early once close enough. At the smallest step the cap of 2000 still covers 2
        // seconds, eight smoothing times.
        for (int i = 0; i < 2000 && previous > 1e-4f; ++i) {
            position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Engine::Math::Infinity, dt);
            // Past the target would show as a component beyond it along the approach direction.
            ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "dt " << dt;
            const float distance = Vector3::Distance(position, target);
            // The distance may not grow between steps, which would reveal swinging round the
            // target; the small slack is for rounding.
            ASSERT_LE(distance, previous + 1e-6f) << "dt " << dt;
            previous = distance;
        }
        EXPECT_LT(previous, 1e-3f) << "dt " << dt;
    }
}

TEST(MathVector, SmoothDampLimitsSpeedAndIgnoresNonPositiveTime) {
    Vector3 velocity{};
    // The arguments after velocity are a smoothing time of 1, a speed limit of 2 and a time step
    // of 0.1.
    const Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 1.0f, 2.0f, 0.1f);
    // The change is clamped to maxSpeed * smoothTime before the spring step.
    EXPECT_LE(step.x, 2.0f * 1.0f);
    EXPECT_GT(step.x, 0.0f);

    // Zero and negative steps behave alike: the position comes back unchanged and the velocity is
    // kept for the next call. The velocities are declared inside the loop so that both steps start
    // from the same values.
    for (const float dt : {0.0f, -0.1f}) {
        Vector3 kept{1, 2, 3};
        EXPECT_EQ(Vector3::SmoothDamp({5, 5, 5}, {0, 0, 0}, kept, 0.3f, 10.0f, dt), (Vector3{5, 5, 5}));
        EXPECT_EQ(kept, (Vector3{1, 2, 3}));
        Vector2 kept2{1, 2};
        EXPECT_EQ(Vector2::SmoothDamp({5, 5}, {0, 0}, kept2, 0.3f, 10.0f, dt), (Vector2{5, 5}));
        EXPECT_EQ(kept2, (Vector2{1, 2}));
    }
}

TEST(MathVector, IntVectorsRoundTiesToEven) {
    EXPECT_EQ(Vector2Int::RoundToInt({0.5f, 1.5f}), (Vector2Int{0, 2}));
    // The tie at -2.5 goes to the even -2, while 2.49 is no tie and simply goes to the nearest.
    EXPECT_EQ(Vector2Int::RoundToInt({-2.5f, 2.49f}), (Vector2Int{-2, 2}));
    // Floor goes towards minus infinity, so -0.5 gives -1, where a plain cast to int would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1.9f}), (Vector2Int{-1, 1}));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.5f, 1.1f}), (Vector2Int{0, 2}));
    EXPECT_EQ(Vector3Int::RoundToInt({2.5f, 3.5f, -0.5f}), (Vector3Int{2, 4, 0}));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.1f, 0.9f, 2.0f}), (Vector3Int{-1, 0, 2}));
    EXPECT_EQ(static_cast<Vector3>(Vector3Int{1, -2, 3}), (Vector3{1, -2, 3}));
    // Each component is limited on its own: 5 comes down to 2, -5 comes up to 0, and 1 stays.
    EXPECT_EQ(Vector3Int::Clamp({5, -5, 1}, {0, 0, 0}, {2, 2, 2}), (Vector3Int{2, 0, 1}));
    EXPECT_FLOAT_EQ(Vector2Int::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(MathVector, ConversionsDropAndAddComponents) {
    // Initialising with = compiles only while the conversion is implicit, so making one of these
    // constructors or operators explicit would break the build here.
    const Vector3 v3 = Vector2{1, 2};
    EXPECT_EQ(v3, (Vector3{1, 2, 0}));
    const Vector2 v2 = Vector3{1, 2, 3};
    EXPECT_EQ(v2, (Vector2{1, 2}));
    const Vector4 v4 = Vector3{1, 2, 3};
    // The added w is 0, not 1.
    EXPECT_EQ(v4, (Vector4{1, 2, 3, 0}));
    const Vector3 back = Vector4{1, 2, 3, 4};
    // Going back to three components discards w without dividing by it.
    EXPECT_EQ(back, (Vector3{1, 2, 3}));
}

#if TAVRO_ASSERTS_ENABLED
// Compiled only when assertions are enabled, because the test needs a bad index to throw. It tries
// both ends: 3 is one past the last component of a Vector3, and -1 lies below the first.
TEST(MathVector, IndexOutOfRangeAsserts) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_THROW((void)v[3], AssertionError);
    EXPECT_THROW((void)Vector2Int{}[-1], AssertionError);
}
#endif

}  // namespace
