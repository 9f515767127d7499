#pragma once
// What the canvases show this frame, as screen-space quads and labels in drawing order. Built without any
// graphics, so it can be checked headless; UiRenderer draws it.

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace Engine {

struct UiDrawCommand {
    enum class Kind { Quad, Label };
    Kind kind = Kind::Quad;
    /// Screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> corners{};
    Color color = Color::white;
    /// Quads: the sprite's path (empty for a plain colour) and the part of it shown, 0..1 from its bottom-left.
    std::string sprite;
    Vector2 uvMin;
    Vector2 uvMax{1.0f, 1.0f};
    /// Labels: the text as drawn, its size in pixels and its alignment in the rectangle.
    std::string text;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class UiDrawList {
public:
    /// Canvases by ascending sortingOrder (ties in hierarchy order), each in hierarchy order: enabled graphics on
    /// active objects, with alpha above 0. Filled images are cut to their fillAmount. Camera and world canvases
    /// are projected through their camera (world canvases without one are skipped).
    [[nodiscard]] static std::vector<UiDrawCommand> Build();
};

}  // namespace Engine
