#pragma once
// The 23 named easing curves. Each maps normalized time t (0 at the start, 1 at the end) to progress; all
// arithmetic is in 32-bit floats. Inputs outside [0, 1] are evaluated by the same formula, unclamped.

#include <cstdint>
#include <functional>

namespace Tavro::Tween {

class Easing {
public:
    Easing() = delete;

    /// The curves by number; the values are stable and authored in scene data.
    enum class EaseEnum : std::int32_t {
        Linear = 0,
        SmoothStart2 = 1,
        SmoothStart3 = 2,
        SmoothStart4 = 3,
        SmoothStart5 = 4,
        SmoothStart6 = 5,
        SmoothStop2 = 6,
        SmoothStop3 = 7,
        SmoothStop4 = 8,
        SmoothStop5 = 9,
        SmoothStop6 = 10,
        SmoothStart2Stop2 = 11,
        SmoothStart3Stop3 = 12,
        SmoothStart4Stop4 = 13,
        SmoothStart5Stop5 = 14,
        SmoothStart6Stop6 = 15,
        BounceIn = 16,
        BounceOut = 17,
        BounceInOut = 18,
        ElasticIn = 19,
        ElasticOut = 20,
        ElasticInOut = 21,
        Sin = 22,
    };

    /// A curve as a callback. An empty one (see GetEasingFunction) throws std::bad_function_call when called.
    using EasingFunction = std::function<float(float)>;

    /// The curve of `ease`; an empty function for a value outside 0..22, so the first use of it fails.
    [[nodiscard]] static EasingFunction GetEasingFunction(EaseEnum ease);

    [[nodiscard]] static float Linear(float t);
    [[nodiscard]] static float SmoothStart2(float t);
    [[nodiscard]] static float SmoothStart3(float t);
    [[nodiscard]] static float SmoothStart4(float t);
    [[nodiscard]] static float SmoothStart5(float t);
    [[nodiscard]] static float SmoothStart6(float t);
    [[nodiscard]] static float SmoothStop2(float t);
    [[nodiscard]] static float SmoothStop3(float t);
    [[nodiscard]] static float SmoothStop4(float t);
    [[nodiscard]] static float SmoothStop5(float t);
    [[nodiscard]] static float SmoothStop6(float t);
    [[nodiscard]] static float SmoothStart2Stop2(float t);
    [[nodiscard]] static float SmoothStart3Stop3(float t);
    [[nodiscard]] static float SmoothStart4Stop4(float t);
    [[nodiscard]] static float SmoothStart5Stop5(float t);
    [[nodiscard]] static float SmoothStart6Stop6(float t);
    [[nodiscard]] static float BounceIn(float t);
    [[nodiscard]] static float BounceOut(float t);
    [[nodiscard]] static float BounceInOut(float t);
    /// Exactly 0 at t = 0 and exactly 1 at t = 1.
    [[nodiscard]] static float ElasticIn(float t);
    /// Exactly 0 at t = 0 and exactly 1 at t = 1.
    [[nodiscard]] static float ElasticOut(float t);
    /// Has no exact ends: it gives -2^-11 at 0 and 1 + 2^-11 at 1.
    [[nodiscard]] static float ElasticInOut(float t);
    [[nodiscard]] static float Sin(float t);
};

}  // namespace Tavro::Tween
