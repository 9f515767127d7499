/*
 * Evaluates the easing curves as pure functions of t with no shared state. The polynomial curves
 * are thin wrappers that fix the exponent of three helpers, and the other two bounce curves are
 * mirrored or rescaled from BounceOut. GetEasingFunction turns an authored number into one of
 * these functions through a table.
 */
#include "tween/Easing.h"

#include <cmath>
#include <iterator>

namespace Tavro::Tween {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = 0.1f;  // a quarter period: the curve starts at a peak of the sine

// Repeated multiplication keeps every step in float; std::pow(float, int) would go through double.
float Power(float x, int n) {
    // The result already holds one factor, so n = 3 multiplies twice; an n of 1 or less returns x.
    float result = x;
    for (int i = 1; i < n; ++i) result *= x;
    return result;
}

float SmoothStart(float t, int n) { return Power(t, n); }
float SmoothStop(float t, int n) { return 1.0f - Power(1.0f - t, n); }

float SmoothStartStop(float t, int n) {
    float u = 2.0f * t;
    if (u < 1.0f) return Power(u, n) * 0.5f;
    float v = 1.0f - (u - 1.0f);
    return (1.0f - Power(v, n)) * 0.5f + 0.5f;
}

}  // namespace

float Easing::Linear(float t) { return t; }
float Easing::SmoothStart2(float t) { return SmoothStart(t, 2); }
float Easing::SmoothStart3(float t) { return SmoothStart(t, 3); }
float Easing::SmoothStart4(float t) { return SmoothStart(t, 4); }
float Easing::SmoothStart5(float t) { return SmoothStart(t, 5); }
float Easing::SmoothStart6(float t) { return SmoothStart(t, 6); }
float Easing::SmoothStop2(float t) { return SmoothStop(t, 2); }
float Easing::SmoothStop3(float t) { return SmoothStop(t, 3); }
float Easing::SmoothStop4(float t) { return SmoothStop(t, 4); }
float Easing::SmoothStop5(float t) { return SmoothStop(t, 5); }
float Easing::SmoothStop6(float t) { return SmoothStop(t, 6); }
float Easing::SmoothStart2Stop2(float t) { return SmoothStartStop(t, 2); }
float Easing::SmoothStart3Stop3(float t) { return SmoothStartStop(t, 3); }
float Easing::SmoothStart4Stop4(float t) { return SmoothStartStop(t, 4); }
float Easing::SmoothStart5Stop5(float t) { return SmoothStartStop(t, 5); }
float Easing::SmoothStart6Stop6(float t) { return SmoothStartStop(t, 6); }

// BounceOut reversed in both time and value, so the small bounces come first.
float Easing::BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }

float Easing::BounceOut(float t) {
    // Break points at 4/11, 8/11 and 10/11 (steps of 1/2.75), each arc a parabola of the same factor.
    constexpr float kFactor = 7.5625f;
    if (t < 0.36363637f) return kFactor * t * t;
    // The first arc climbs to 1 at 4/11. Each later arc is centred between its break points, where
    // it dips to the added constant (0.75, 0.9375, 0.984375), and returns to 1 at its ends, which
    // keeps the curve continuous.
    if (t < 0.72727275f) {
        float d = t - 0.54545456f;
        return kFactor * d * d + 0.75f;
    }
    if (t < 0.90909094f) {
        float d = t - 0.8181818f;
        return kFactor * d * d + 0.9375f;
    }
    float d = t - 0.95454544f;
    return kFactor * d * d + 0.984375f;
}

float Easing::BounceInOut(float t) {
    // Each half runs a whole bounce at double speed and half height; t = 0.25 gives (1 - 0.765625)
    // * 0.5, about 0.117.
    if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f;
    return BounceOut(2.0f * t - 1.0f) * 0.5f + 0.5f;
}

float Easing::ElasticIn(float t) {
    // Without this check the formula would give about -1/1024 here.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    float u = t - 1.0f;
    return std::exp2(10.0f * u) * std::sin((u - kElasticShift) * -kTwoPi / kElasticPeriod);
}

float Easing::ElasticOut(float t) {
    if (t == 0.0f) return 0.0f;
    // Without this check the formula would end at about 1 + 1/1024.
    if (t == 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((t - kElasticShift) * kTwoPi / kElasticPeriod) + 1.0f;
}

float Easing::ElasticInOut(float t) {
    float u = 2.0f * t - 1.0f;
    float wave = std::sin((u - kElasticShift) * kTwoPi / kElasticPeriod);
    // Both branches come to 0.5 at the midpoint, where u is 0 and the wave is -1.
    if (2.0f * t < 1.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

float Easing::Sin(float t) { return std::sin(t * kPi * 0.5f); }

Easing::EasingFunction Easing::GetEasingFunction(EaseEnum ease) {
    using Curve = float (*)(float);
    // Indexed by the EaseEnum value, so the order here must match the enum's numbering; a curve
    // inserted in the middle would shift every later one.
    static constexpr Curve kCurves[] = {
        &Linear,           &SmoothStart2,      &SmoothStart3,      &SmoothStart4,      &SmoothStart5,
        &SmoothStart6,     &SmoothStop2,       &SmoothStop3,       &SmoothStop4,       &SmoothStop5,
        &SmoothStop6,      &SmoothStart2Stop2, &SmoothStart3Stop3, &SmoothStart4Stop4, &SmoothStart5Stop5,
        &SmoothStart6Stop6, &BounceIn,         &BounceOut,         &BounceInOut,       &ElasticIn,
        &ElasticOut,       &ElasticInOut,      &Sin,
    };
    auto index = static_cast<std::int32_t>(ease);
    // The index is signed, so a negative authored number is caught as well as one past the table.
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kCurves))) return {};
    return kCurves[index];
}

}  // namespace Tavro::Tween
