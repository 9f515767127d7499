/*
 * Scalar helpers for clamping, interpolation, wrapping, angles in degrees and rounding. The
 * functions build on each other: Repeat carries PingPong and DeltaAngle, and DeltaAngle carries
 * the angle versions of Lerp and MoveTowards. They keep no state; SmoothDamp leaves its velocity
 * with the caller, who must pass the same variable each step.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

// The tolerance grows with the larger value (0.001 at 1000); the fixed second term takes over near
// zero, where the relative one vanishes.
bool Approximately(float a, float b) noexcept {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// NaN fails both comparisons and is returned unchanged.
float Clamp(float value, float min, float max) noexcept {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) noexcept {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) noexcept { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }

// Takes the shorter way round and does not wrap the result: 350 to 10 at t = 0.5 gives 360.
float LerpAngle(float a, float b, float t) noexcept {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Also works for a falling range: a = 10, b = 0, value 2.5 gives 0.75. Equal ends would divide by
// zero, so they give 0.
float InverseLerp(float a, float b, float value) noexcept {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs rounding error, and its upper limit is
// length itself. A zero length yields NaN.
float Repeat(float t, float length) noexcept {
    // floor-based rather than fmod so negative t wraps into [0, length) too.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a sawtooth of twice the length into a triangle: t = 4, length 3 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) noexcept {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Lands exactly on target once within reach, so it never oscillates around it. A negative maxDelta
// moves away.
float MoveTowards(float current, float target, float maxDelta) noexcept {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Signed shortest turn: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 = -20. A half turn comes
// out as +180.
float DeltaAngle(float current, float target) noexcept {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, so the step crosses the 0/360 seam the short way: 350
    // towards 20 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) noexcept {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) noexcept {
    // Also protects the division by deltaTime further down.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring, and stays stable for long
    // time steps.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees: maxSpeed 10 and smoothTime 0.5
    // allow at most 5. The real target is kept in goal for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // The spring never carries past the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

// Zero counts as positive, so the result is never 0.
float Sign(float f) noexcept { return f >= 0.0f ? 1.0f : -1.0f; }
float Abs(float f) noexcept { return std::fabs(f); }
int Abs(int i) noexcept { return i < 0 ? -i : i; }
float Min(float a, float b) noexcept { return a < b ? a : b; }
float Max(float a, float b) noexcept { return a > b ? a : b; }
int Min(int a, int b) noexcept { return a < b ? a : b; }
int Max(int a, int b) noexcept { return a > b ? a : b; }
float Sqrt(float f) noexcept { return std::sqrt(f); }
float Pow(float f, float p) noexcept { return std::pow(f, p); }
float Exp(float f) noexcept { return std::exp(f); }
float Log(float f) noexcept { return std::log(f); }
float Log10(float f) noexcept { return std::log10(f); }
float Sin(float radians) noexcept { return std::sin(radians); }
float Cos(float radians) noexcept { return std::cos(radians); }
float Tan(float radians) noexcept { return std::tan(radians); }
float Asin(float f) noexcept { return std::asin(f); }
float Acos(float f) noexcept { return std::acos(f); }
float Atan(float f) noexcept { return std::atan(f); }
float Atan2(float y, float x) noexcept { return std::atan2(y, x); }
float Floor(float f) noexcept { return std::floor(f); }
float Ceil(float f) noexcept { return std::ceil(f); }
// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
float Round(float f) noexcept { return std::nearbyint(f); }
namespace {
// Out-of-range and NaN casts to int are undefined; saturate instead (NaN gives INT_MIN).
int ToIntSaturated(float f) noexcept {
    // Written as a negated >= so that NaN, which fails every comparison, is caught here too.
    if (!(f >= -2147483648.0f)) return std::numeric_limits<int>::min();
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}
}  // namespace

int FloorToInt(float f) noexcept { return ToIntSaturated(std::floor(f)); }
int CeilToInt(float f) noexcept { return ToIntSaturated(std::ceil(f)); }
int RoundToInt(float f) noexcept { return ToIntSaturated(std::nearbyint(f)); }

// A power of two has one bit set, and value - 1 flips it and all below: 8 & 7 is 0, but 6 & 5 is
// 4.
bool IsPowerOfTwo(int value) noexcept { return value > 0 && (value & (value - 1)) == 0; }

// Smallest power of two not below value: 5 gives 8, 8 stays 8, and zero or less gives 1. It stops
// at 1 << 30, as another shift would overflow int; larger inputs get that cap.
int NextPowerOfTwo(int value) noexcept {
    int p = 1;
    while (p < value && p < (1 << 30)) p <<= 1;
    return p;
}

}  // namespace Engine::Math
