#pragma once
// Image: a sprite (or plain colour) filling its rectangle, whole or filled to a fraction.

#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
/// Filled images grow from their origin: Horizontal from the left (origin 0) or right (1), Vertical from the
/// bottom (0) or top (1).
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    /// A PNG file, relative to the assets folder; empty draws the plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// 0..1 of the rectangle shown by a Filled image; values outside are clamped when drawn.
    float fillAmount = 1.0f;

    ENGINE_REFLECT(Image, sprite, type, fillMethod, fillOrigin, fillAmount)
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::Image, "Image");
