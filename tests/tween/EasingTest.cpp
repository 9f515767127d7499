/*
 * Checks the easing curves against a table of values computed in double, and the lookup that turns
 * an enum value into a curve. One table serves both: its rows hold a curve with its expected
 * results, and a row's index doubles as the enum value, so rows must stay in enum order. Separate
 * tests pin values that floats can hold exactly, the joins between the arcs of the bounce, and
 * what the lookup returns for numbers outside the enum.
 */
#include "tween/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <functional>

namespace {

using Tavro::Tween::Easing;
using EaseEnum = Easing::EaseEnum;

// A row ties a curve to its name for failure messages. The expected values line up by index with
// the times in kTimes.
struct CurveCase {
    const char* name;
    float (*curve)(float);
    std::array<double, 5> expected;  // at t = 0, 0.25, 0.5, 0.75, 1, computed in double
};

// The curves work on terms of size about 1 (1 - t, 1 - v^n, sin), so float rounding is a few ulp of 1, also where
// the result itself is near 0.
constexpr double kTolerance = 4.0 * FLT_EPSILON;

// Listed in EaseEnum order: the index is also the curve's enum value.
const CurveCase kCurves[] = {
    {"Linear", &Easing::Linear, {0.0, 0.25, 0.5, 0.75, 1.0}},
    {"SmoothStart2", &Easing::SmoothStart2, {0.0, 0.0625, 0.25, 0.5625, 1.0}},
    {"SmoothStart3", &Easing::SmoothStart3, {0.0, 0.015625, 0.125, 0.421875, 1.0}},
    {"SmoothStart4", &Easing::SmoothStart4, {0.0, 0.00390625, 0.0625, 0.31640625, 1.0}},
    {"SmoothStart5", &Easing::SmoothStart5, {0.0, 0.0009765625, 0.03125, 0.2373046875, 1.0}},
    {"SmoothStart6", &Easing::SmoothStart6, {0.0, 0.000244140625, 0.015625, 0.177978515625, 1.0}},
    {"SmoothStop2", &Easing::SmoothStop2, {0.0, 0.4375, 0.75, 0.9375, 1.0}},
    {"SmoothStop3", &Easing::SmoothStop3, {0.0, 0.578125, 0.875, 0.984375, 1.0}},
    {"SmoothStop4", &Easing::SmoothStop4, {0.0, 0.68359375, 0.9375, 0.99609375, 1.0}},
    {"SmoothStop5", &Easing::SmoothStop5, {0.0, 0.7626953125, 0.96875, 0.9990234375, 1.0}},
    {"SmoothStop6", &Easing::SmoothStop6, {0.0, 0.822021484375, 0.984375, 0.999755859375, 1.0}},
    {"SmoothStart2Stop2", &Easing::SmoothStart2Stop2, {0.0, 0.125, 0.5, 0.875, 1.0}},
    {"SmoothStart3Stop3", &Easing::SmoothStart3Stop3, {0.0, 0.0625, 0.5, 0.9375, 1.0}},
    {"SmoothStart4Stop4", &Easing::SmoothStart4Stop4, {0.0, 0.03125, 0.5, 0.96875, 1.0}},
    {"SmoothStart5Stop5", &Easing::SmoothStart5Stop5, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {"SmoothStart6Stop6", &Easing::SmoothStart6Stop6, {0.0, 0.0078125, 0.5, 0.9921875, 1.0}},
    {"BounceIn", &Easing::BounceIn, {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
    {"BounceOut", &Easing::BounceOut, {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
    {"BounceInOut", &Easing::BounceInOut, {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
    {"ElasticIn", &Easing::ElasticIn, {0.0, 0.00390625, 0.0, -0.125, 1.0}},
    {"ElasticOut", &Easing::ElasticOut, {0.0, 1.125, 1.0, 0.99609375, 1.0}},
    {"ElasticInOut", &Easing::ElasticInOut, {-0.00048828125, 0.0, 0.5, 1.0, 1.00048828125}},
    {"Sin", &Easing::Sin, {0.0, 0.3826834323650898, 0.7071067811865475, 0.9238795325112867, 1.0}},
};

// Quarters are exact in binary, so the inputs add no rounding error of their own. At 0.25, for
// example, SmoothStop2 gives 1 - 0.75 * 0.75 = 0.4375.
constexpr float kTimes[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

TEST(EasingTest, EveryCurveAtFivePoints) {
    for (const auto& c : kCurves)
        for (std::size_t i = 0; i < std::size(kTimes); ++i)
            EXPECT_NEAR(c.curve(kTimes[i]), c.expected[i], kTolerance) << c.name << " at t = " << kTimes[i];
}

// These results are representable in float and are compared without tolerance.
TEST(EasingTest, ExactPoints) {
    EXPECT_EQ(Easing::BounceOut(0.5f), 0.765625f);
    // This curve misses 0 and 1 at its ends by 1/2048, and callers get that small offset.
    // ElasticIn and ElasticOut hit both ends exactly.
    EXPECT_EQ(Easing::ElasticInOut(0.0f), -0.00048828125f);
    EXPECT_EQ(Easing::ElasticInOut(1.0f), 1.00048828125f);
    EXPECT_EQ(Easing::ElasticIn(0.0f), 0.0f);
    EXPECT_EQ(Easing::ElasticIn(1.0f), 1.0f);
    EXPECT_EQ(Easing::ElasticOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::ElasticOut(1.0f), 1.0f);
}

TEST(EasingTest, BounceOutIsContinuousAtItsBreakPoints) {
    // Each arc ends where the next begins; a wrong offset or break point shows up as a jump.
    for (float edge : {4.0f / 11.0f, 8.0f / 11.0f, 10.0f / 11.0f}) {
        // The two samples are the nearest floats on either side of the join. The curve can change
        // far less than 1e-5 over that distance, so a larger gap means the arcs do not meet.
        float below = Easing::BounceOut(std::nextafter(edge, 0.0f));
        float above = Easing::BounceOut(std::nextafter(edge, 1.0f));
        EXPECT_NEAR(below, above, 1e-5) << "at " << edge;
    }
}

TEST(EasingTest, GetEasingFunctionMapsEveryValueToItsCurve) {
    for (std::size_t e = 0; e < std::size(kCurves); ++e) {
        Easing::EasingFunction f = Easing::GetEasingFunction(static_cast<EaseEnum>(e));
        ASSERT_TRUE(f) << kCurves[e].name;
        // The times avoid 0, 0.5 and 1, where many curves share a value and a wrong mapping could
        // pass. Equality is exact because both sides should run the same function.
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_EQ(f(t), kCurves[e].curve(t)) << kCurves[e].name;
    }
}

TEST(EasingTest, GetEasingFunctionOutsideTheEnumIsEmptyAndFailsWhenCalled) {
    // The table has 23 rows, numbered 0 to 22, so 23 is the first value past the end and -1 the
    // last one before the start.
    for (int e : {-1, 23, 1000}) {
        Easing::EasingFunction f = Easing::GetEasingFunction(static_cast<EaseEnum>(e));
        EXPECT_FALSE(f) << e;
        // The lookup itself does not throw. It returns an empty std::function, and the error comes
        // when that is called.
        EXPECT_THROW((void)f(0.5f), std::bad_function_call);
    }
}

}  // namespace
