/*
 * Finds the canvas a graphic belongs to and strips rich-text markup from a text, leaving the
 * characters to be shown.
 */
#include "engine/ui/Graphic.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

// Removes tags but applies no styling: "<color=red>Hi</color>" becomes "Hi". A '<' without a later
// '>' is kept.
std::string Text::DisplayText() const {
    if (!richText) return text;
    static constexpr const char* kTags[] = {"b", "/b", "i", "/i", "color", "/color", "size", "/size", "material",
                                            "/material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string inner = text.substr(i + 1, close - i - 1);
                bool known = false;
                for (const char* tag : kTags) {
                    const std::string t = tag;
                    // Matches the bare tag or the tag followed by '=' and any value; case matters,
                    // so "<B>" stays in the text.
                    if (inner == t || inner.rfind(t + "=", 0) == 0) known = true;
                }
                // Only known tags are markup; "a < b > c" stays as written.
                if (known) {
                    // The loop's increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace Engine
