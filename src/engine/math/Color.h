#pragma once
// RGBA colour of 32-bit floats, nominally 0..1 per channel.

#include "engine/math/Fwd.h"

namespace Engine {

/// Plain aggregate; Color{} is transparent black (all zero), so write all four channels. == compares exactly.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    operator Vector4() const noexcept;  // NOLINT(google-explicit-constructor)

    /// Perceived brightness 0.299 r + 0.587 g + 0.114 b.
    [[nodiscard]] float Grayscale() const noexcept;
    [[nodiscard]] float MaxColorComponent() const noexcept;

    [[nodiscard]] static Color FromVector4(Vector4 v) noexcept;
    /// Opaque colour from 0..255 channels (a defaults to opaque).
    [[nodiscard]] static Color FromBytes(int r, int g, int b, int a = 255) noexcept;
    [[nodiscard]] static Color Lerp(Color a, Color b, float t) noexcept;
    [[nodiscard]] static Color LerpUnclamped(Color a, Color b, float t) noexcept;
    /// Hue, saturation and value each in 0..1 to an opaque colour.
    [[nodiscard]] static Color HSVToRGB(float h, float s, float v) noexcept;
    /// The inverse of HSVToRGB, written into h, s and v (each 0..1); alpha is ignored.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v) noexcept;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

[[nodiscard]] constexpr Color operator+(Color x, Color y) noexcept {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
[[nodiscard]] constexpr Color operator-(Color x, Color y) noexcept {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Channel-wise product (tinting).
[[nodiscard]] constexpr Color operator*(Color x, Color y) noexcept {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
[[nodiscard]] constexpr Color operator*(Color x, float d) noexcept { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
[[nodiscard]] constexpr Color operator*(float d, Color x) noexcept { return x * d; }
[[nodiscard]] constexpr Color operator/(Color x, float d) noexcept { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
[[nodiscard]] constexpr bool operator==(Color x, Color y) noexcept {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
[[nodiscard]] constexpr bool operator!=(Color x, Color y) noexcept { return !(x == y); }

}  // namespace Engine
