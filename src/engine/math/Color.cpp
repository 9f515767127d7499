/*
 * Converts colours to and from vectors, bytes and HSV, and blends them. Both HSV directions split
 * the hue circle into six sectors, and rely on Math::Repeat to bring any hue back to one turn.
 * Channels are not clamped here, so values above 1 pass through.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Vector4.h"

namespace Engine {

Color::operator Vector4() const noexcept { return {r, g, b, a}; }

float Color::Grayscale() const noexcept { return 0.299f * r + 0.587f * g + 0.114f * b; }

float Color::MaxColorComponent() const noexcept { return std::max({r, g, b}); }

Color Color::FromVector4(Vector4 v) noexcept { return {v.x, v.y, v.z, v.w}; }

Color Color::FromBytes(int r, int g, int b, int a) noexcept {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

Color Color::Lerp(Color a, Color b, float t) noexcept { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) noexcept { return a + (b - a) * t; }

Color Color::HSVToRGB(float h, float s, float v) noexcept {
    if (s == 0.0f) return {v, v, v, 1.0f};
    const float sector = Math::Repeat(h, 1.0f) * 6.0f;
    // Repeat can round up to exactly 1, giving sector 6; the modulo turns that back into red's
    // sector 0.
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // In each sector one channel holds v, one holds p and the third ramps through q or t. Hue 0.5
    // with s = v = 1 gives sector 3, p = 0, q = 1: cyan (0, 1, 1).
    switch (i) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) noexcept {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; returning 0 also avoids dividing by a zero delta below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The largest channel picks the base (red 0, green 2, blue 4) and the other two shift it by up
    // to 1 either way. Magenta (1, 0, 1) gives -1, which Repeat wraps to 5/6.
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = Math::Repeat(sector / 6.0f, 1.0f);
    // Keeps hue below 1, as a tiny negative sector can round up to 1 in Repeat.
    if (h >= 1.0f) h = 0.0f;
}

}  // namespace Engine
