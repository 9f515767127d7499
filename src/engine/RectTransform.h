#pragma once
// RectTransform: the transform of UI objects, with a rectangle laid out relative to the parent's.

#include "engine/Transform.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// A transform with the UI layout values. The layout maths (rect, corners, screen conversions) lives in the UI
/// layer, which reads and writes these fields; here they are stored only. A plain Transform viewed as a
/// RectTransform fails with std::bad_cast (dynamic_cast to a reference).
class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{};

public:
    RectTransform& operator=(const RectTransform& other) noexcept {
        Transform::operator=(other);
        anchorMin = other.anchorMin;
        anchorMax = other.anchorMax;
        pivot = other.pivot;
        sizeDelta = other.sizeDelta;
        anchoredPosition = other.anchoredPosition;
        return *this;
    }

private:
    friend class detail::Runtime;
};

}  // namespace Engine
