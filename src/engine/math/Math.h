#pragma once
// Scalar helpers for 32-bit float maths. Angles are in degrees unless a name says otherwise.

#include <limits>

namespace Engine::Math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
/// The smallest positive float (a denormal), not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// Below this length a vector counts as zero when normalised.
inline constexpr float NormalizeThreshold = 1e-5f;

/// |b-a| < max(1e-6 * max(|a|,|b|), 8 * Epsilon). NaN is never approximately anything.
[[nodiscard]] bool Approximately(float a, float b) noexcept;

[[nodiscard]] float Clamp(float value, float min, float max) noexcept;
[[nodiscard]] int Clamp(int value, int min, int max) noexcept;
[[nodiscard]] float Clamp01(float value) noexcept;
/// a + (b-a)*t with t clamped to [0,1].
[[nodiscard]] float Lerp(float a, float b, float t) noexcept;
[[nodiscard]] float LerpUnclamped(float a, float b, float t) noexcept;
/// Interpolates angles the short way round.
[[nodiscard]] float LerpAngle(float a, float b, float t) noexcept;
/// Where value lies between a and b, clamped to [0,1]; 0 when a == b.
[[nodiscard]] float InverseLerp(float a, float b, float value) noexcept;
/// t wrapped into [0, length).
[[nodiscard]] float Repeat(float t, float length) noexcept;
/// t bounced between 0 and length.
[[nodiscard]] float PingPong(float t, float length) noexcept;
/// Moves current toward target by at most maxDelta (a negative maxDelta moves away).
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta) noexcept;
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;
/// Shortest signed difference target - current in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target) noexcept;
/// Hermite 3t²-2t³ between from and to, t clamped.
[[nodiscard]] float SmoothStep(float from, float to, float t) noexcept;
/// The critically damped spring of Vector3::SmoothDamp in one dimension.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime) noexcept;

/// 1 for zero and positive values, -1 for negative ones.
[[nodiscard]] float Sign(float f) noexcept;
[[nodiscard]] float Abs(float f) noexcept;
[[nodiscard]] int Abs(int i) noexcept;
[[nodiscard]] float Min(float a, float b) noexcept;
[[nodiscard]] float Max(float a, float b) noexcept;
[[nodiscard]] int Min(int a, int b) noexcept;
[[nodiscard]] int Max(int a, int b) noexcept;
[[nodiscard]] float Sqrt(float f) noexcept;
[[nodiscard]] float Pow(float f, float p) noexcept;
[[nodiscard]] float Exp(float f) noexcept;
[[nodiscard]] float Log(float f) noexcept;
[[nodiscard]] float Log10(float f) noexcept;
[[nodiscard]] float Sin(float radians) noexcept;
[[nodiscard]] float Cos(float radians) noexcept;
[[nodiscard]] float Tan(float radians) noexcept;
[[nodiscard]] float Asin(float f) noexcept;
[[nodiscard]] float Acos(float f) noexcept;
[[nodiscard]] float Atan(float f) noexcept;
[[nodiscard]] float Atan2(float y, float x) noexcept;
[[nodiscard]] float Floor(float f) noexcept;
[[nodiscard]] float Ceil(float f) noexcept;
/// Rounds to the nearest integer, ties to even.
[[nodiscard]] float Round(float f) noexcept;
[[nodiscard]] int FloorToInt(float f) noexcept;
[[nodiscard]] int CeilToInt(float f) noexcept;
/// Rounds to the nearest integer, ties to even.
[[nodiscard]] int RoundToInt(float f) noexcept;
[[nodiscard]] bool IsPowerOfTwo(int value) noexcept;
[[nodiscard]] int NextPowerOfTwo(int value) noexcept;

}  // namespace Engine::Math
