#pragma once
// Text: a label drawn in DejaVu Sans.

#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Markup tags such as <b> or <color=#fff> are read as formatting (and dropped when drawn), not shown.
    bool richText = true;

    /// The text as drawn: markup tags removed when richText is set.
    [[nodiscard]] std::string DisplayText() const;

    ENGINE_REFLECT(Text, text, fontSize, alignment, richText)
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::Text, "Text");
