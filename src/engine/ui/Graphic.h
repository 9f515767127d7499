#pragma once
// Graphic: the base of everything a canvas draws and the pointer can hit.

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"

namespace Engine {

class Canvas;

/// Drawn by its canvas in hierarchy order (later siblings on top). With raycastTarget the pointer hits its
/// rectangle; the hit goes to the nearest handler up the hierarchy (a button behind its label, say).
class Graphic : public SceneComponent {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    /// The nearest canvas on this object or above it, or null. Borrowed, for the current call.
    [[nodiscard]] Canvas* canvas() const;

    ENGINE_REFLECT(Graphic, color, raycastTarget)
};

}  // namespace Engine
