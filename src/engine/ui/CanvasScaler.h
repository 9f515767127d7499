#pragma once
// CanvasScaler: sets its canvas's scale factor from the screen size.

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectMath.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public SceneComponent {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: the factor itself.
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    /// The factor for the current screen (see RectMath::ScaleFactor).
    [[nodiscard]] float ComputeScaleFactor() const;

    ENGINE_REFLECT(CanvasScaler, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight)
};

/// Lets the pointer reach the graphics of the canvas on its object while enabled. May be added at run time.
class UIRaycaster : public SceneComponent {};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::CanvasScaler, "CanvasScaler", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Engine::UIRaycaster, "UIRaycaster", 0, Engine::ComponentFlags::Single);
