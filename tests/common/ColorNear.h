#pragma once
// ColorNear: a gtest assertion that two colours agree channel by channel (alpha ignored), for pixel checks of
// rendered frames.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"

namespace TestCommon {

[[nodiscard]] inline ::testing::AssertionResult ColorNear(Engine::Color actual, Engine::Color expected,
                                                          float tolerance) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ") within "
                                         << tolerance;
}

}  // namespace TestCommon
