/*
 * Gives the maths tests readable failures: stream output for vectors and quaternions, and tolerant
 * checks that return an AssertionResult. Used inside EXPECT_TRUE, such a result carries both
 * values into the failure message, which a plain bool could not do.
 */
#pragma once
// Tolerant comparisons for the maths tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The operators live in Engine because argument-dependent lookup searches the namespace of the
// operand type, which is how GoogleTest finds them when it prints a failed comparison.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace Engine

namespace MathTest {

// The tolerance is absolute and applies to each component separately, not to the distance. A NaN
// on either side fails, since comparisons with NaN are false.
inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

/// Equal as rotations: q and -q are the same rotation.
inline ::testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                               float tolerance = 1e-5f) {
    // Both quaternions must have unit length for this to work: {0, 0, 0, 2} compared with itself
    // gives a dot of 4 and fails.
    const float dot = std::fabs(Engine::Quaternion::Dot(actual, expected));
    if (std::fabs(dot - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
}

}  // namespace MathTest
